#include "reports/analysis_print_hook.h"

namespace casemoor::reports {

// No print window yet: the analysis window closes at once.
void openAnalysisPrintWindow(const ReportKind&) {}

} // namespace casemoor::reports
