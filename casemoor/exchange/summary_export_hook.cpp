#include "exchange/summary_export_hook.h"

namespace casemoor::exchange {

// No export window yet: the summary is built and the window stays open.
void openSummaryExportWindow(const reports::ReportKind&) {}

} // namespace casemoor::exchange
