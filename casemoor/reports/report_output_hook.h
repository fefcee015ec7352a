#pragma once
// Where generation hands a finished report to the output window of its kind
// (`Form15` reconsideration, `Form16` litigation), shown modally while the
// entry window is still open. The output windows supply the body.

#include "reports/report_kind.h"

namespace casemoor::reports {

void openReportOutputWindow(const ReportKind& kind);

} // namespace casemoor::reports
