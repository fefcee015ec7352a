#pragma once
// The ruled column header of a report kind, derived from the caption paths
// of its value columns: one cell per group caption (spanning the columns
// that share it) and one per caption (spanning down to the bottom row).
// Entry windows and report templates both draw from this.

#include "model/report_kind.h"

#include <QString>
#include <vector>

namespace casemoor::reports {

struct HeaderCell {
    QString text;
    int row = 0; // header row, 0 at the top
    int rowSpan = 1;
    int firstColumn = 0; // 0-based index into ReportKind::columns
    int columnSpan = 1;
    bool leaf = false; // a column's own caption, not a group caption
};

struct HeaderLayout {
    int rows = 0;                  // depth of the deepest caption path
    std::vector<HeaderCell> cells; // row by row, left to right
};

HeaderLayout headerLayout(const ReportKind& kind);

} // namespace casemoor::reports
