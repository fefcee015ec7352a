#pragma once
// The preview of the output and export windows: one agency's finished report
// of a year through the kind's report template, with the period, the
// signer's full name (the agency named on the print; the own agency for the
// summary) and its head, filler and telephone, dated today.
#include "platform/report_grid.h"
#include "reports/agency_columns.h"
#include "reports/report_kind.h"

#include <QDate>
#include <QString>

class QWidget;

namespace casemoor::reports {

void previewFinishedReport(GridReport& report, const ReportKind& kind, const QString& year, const QString& agency,
                           const AgencyRecord& signer, const QDate& today, QWidget* parent);

} // namespace casemoor::reports
