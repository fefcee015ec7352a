#pragma once
// Opens the export window of a kind's year summary (`Form13` reconsideration,
// `Form12` litigation) modally over the upward-data window `Form11`, and
// closes `Form11` once the export has ended.

#include "model/report_kind.h"

namespace casemoor::exchange {

void openSummaryExportWindow(const reports::ReportKind& kind);

} // namespace casemoor::exchange
