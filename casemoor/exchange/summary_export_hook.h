#pragma once
// Where the upward-data window hands the year summary of a kind to its export
// window (`Form13` reconsideration, `Form12` litigation), shown modally while
// `Form11` stays open underneath. The export windows supply the body.

#include "reports/report_kind.h"

namespace casemoor::exchange {

void openSummaryExportWindow(const reports::ReportKind& kind);

} // namespace casemoor::exchange
