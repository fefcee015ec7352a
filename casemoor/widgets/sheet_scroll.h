#pragma once
// The box the entry and analysis windows put their ruled header and grid in:
// a report's columns are wider than the screen, so they scroll sideways
// together while the window keeps the screen's width.

#include <QScrollArea>

namespace casemoor {

// Widest count the sheets show in full.
inline constexpr int kSheetCountDigits = 4;

// `sheet` inside a scroll box `scrlbx1` owned by `parent`.
QScrollArea* sideScrolling(QWidget* sheet, QWidget* parent);

} // namespace casemoor
