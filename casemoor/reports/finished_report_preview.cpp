#include "reports/finished_report_preview.h"

#include "model/finished_report_rows.h"
#include "model/report_dates.h"
#include "reports/report_templates.h"
#include "upward/upward_report_workbook.h"

#include <QFileInfo>

namespace casemoor::reports {

void previewFinishedReport(GridReport& report, const ReportKind& kind, int templateNumber, const QString& year,
                           const QString& agency, const ReportSigner& signer, QWidget* parent)
{
    report.setRows(finishedReportRows(kind, year, agency));
    report.loadFromFile(reportTemplatePath(templateNumber));
    setReportPeriod(report, year);
    setReportAgency(report, signer.agency);
    setReportSigners(report, signer.head, signer.filler, signer.phone, signer.date);
    // The PDF is named after what it prints: the year, the agency named above
    // the form (the own agency for the summary) and the title.
    report.setExportName(QFileInfo(proposedReportFileName(kind, year, signer.agency)).completeBaseName());
    report.showReport(parent);
}

void previewFinishedReport(GridReport& report, const ReportKind& kind, const QString& year, const QString& agency,
                           const AgencyRecord& signer, const QDate& today, QWidget* parent)
{
    previewFinishedReport(report, kind, kind.reportTemplate, year, agency,
                          {signer.username, signer.head, signer.filler, signer.phone, chineseDate(today)}, parent);
}

} // namespace casemoor::reports
