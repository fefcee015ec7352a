#pragma once
// Opens the output window of a generated report's kind (`Form15`
// reconsideration, `Form16` litigation) modally over the entry window.

#include "model/report_kind.h"

namespace casemoor::reports {

void openReportOutputWindow(const ReportKind& kind);

} // namespace casemoor::reports
