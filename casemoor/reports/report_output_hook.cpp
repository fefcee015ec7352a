#include "reports/report_output_hook.h"

namespace casemoor::reports {

// No output window yet: generation then closes the entry window at once.
void openReportOutputWindow(const ReportKind&) {}

} // namespace casemoor::reports
