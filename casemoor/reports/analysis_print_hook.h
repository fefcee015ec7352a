#pragma once
// Where the analysis window hands its year, type and category to the print
// and export window of its kind (`Form20` reconsideration, `Form21`
// litigation), shown modally. The print windows supply the body.

#include "reports/report_kind.h"

namespace casemoor::reports {

void openAnalysisPrintWindow(const ReportKind& kind);

} // namespace casemoor::reports
