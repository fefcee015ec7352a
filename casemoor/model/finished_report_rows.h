#pragma once
// The rows a report preview prints: one agency's finished report (finished
// mark "1") of one year, in category order (kCategoryIndexColumn). Read afresh for every
// preview, so no window has to reopen a table to see new rows.
#include "model/report_kind.h"
#include "printing/report_layout.h"

#include <QString>

namespace casemoor::reports {

// The statement, bound with (year, agency, "1").
QString finishedReportRowsSql(const ReportKind& kind);

ReportRows finishedReportRows(const ReportKind& kind, const QString& year, const QString& agency);

} // namespace casemoor::reports
