#pragma once
// Widths of a kind's value columns under a ruled header, wide enough for a
// grid to show its values in full instead of eliding them.

#include "model/report_kind.h"

#include <QFont>
#include <QWidget>
#include <vector>

namespace casemoor::reports {

// The narrowest column of a ruled header.
inline constexpr int kNarrowestValueColumn = 25;

// One width per value column of `kind`: a count of `countDigits` digits, or
// the amount, fits in `font` drawn as an item of `view`'s style.
std::vector<int> valueColumnWidths(const ReportKind& kind, const QWidget& view, const QFont& font, int countDigits);

} // namespace casemoor::reports
