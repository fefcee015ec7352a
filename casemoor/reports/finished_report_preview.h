#pragma once
// The preview of a finished report: one agency's report of a year through a
// report template, with the period and the signer's name, head, filler,
// telephone and date. The output and export windows sign with an agency
// record (the agency named on the print; the own agency for the summary)
// dated today; the main window with what the received report holds.
#include "model/agency_columns.h"
#include "model/report_kind.h"
#include "printing/report_grid.h"

#include <QDate>
#include <QString>

class QWidget;

namespace casemoor::reports {

// The texts printed below the report; `agency` is the name printed above it.
struct ReportSigner {
    QString agency;
    QString head;
    QString filler;
    QString phone;
    QString date;
};

// Through data/`templateNumber`.rmf.
void previewFinishedReport(GridReport& report, const ReportKind& kind, int templateNumber, const QString& year,
                           const QString& agency, const ReportSigner& signer, QWidget* parent);

// Through the kind's `reportTemplate`, signed by `signer` dated `today`.
void previewFinishedReport(GridReport& report, const ReportKind& kind, const QString& year, const QString& agency,
                           const AgencyRecord& signer, const QDate& today, QWidget* parent);

} // namespace casemoor::reports
