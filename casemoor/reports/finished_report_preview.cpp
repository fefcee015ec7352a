#include "reports/finished_report_preview.h"

#include "reports/finished_report_rows.h"
#include "reports/report_dates.h"
#include "reports/report_templates.h"

namespace casemoor::reports {

void previewFinishedReport(GridReport& report, const ReportKind& kind, const QString& year, const QString& agency,
                           const AgencyRecord& signer, const QDate& today, QWidget* parent)
{
    report.setRows(finishedReportRows(kind, year, agency));
    report.loadFromFile(reportTemplatePath(kind.reportTemplate));
    setReportPeriod(report, year);
    setReportAgency(report, signer.username);
    setReportSigners(report, signer.head, signer.filler, signer.phone, chineseDate(today));
    report.showReport(parent);
}

} // namespace casemoor::reports
