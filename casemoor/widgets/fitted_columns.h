#pragma once
// Column widths for a list whose one column (a name) takes the room the
// others leave. The others show their values whole while they fit in their
// share; past it the widest give way first, down to their captions, so one
// long value never squeezes the name column out of reading.
#include <vector>

class QTableView;

namespace casemoor {

struct ColumnNeed {
    int wanted; // its widest value or its caption
    int least;  // its caption
};

// Widths for `columns` within `available` pixels, of which `kept` are left
// for the name where the captions allow: each column gets what it wants up
// to one cap shared by all, and never less than its least.
std::vector<int> sharedColumnWidths(const std::vector<ColumnNeed>& columns, int available, int kept);

// Sizes the columns of `view`: `nameColumn` takes what the others leave and
// at least half the viewport where their captions allow. Done again whenever
// the viewport changes size; call fitColumns after the rows change.
void keepColumnsFitted(QTableView* view, int nameColumn);
void fitColumns(QTableView* view, int nameColumn);

} // namespace casemoor
