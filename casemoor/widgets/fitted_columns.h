#pragma once
// Column widths for a list that gives its room to the text: the name column
// first takes what its longest value needs, the others then share what is
// left, and whatever room still remains widens the name. A column is cut
// only when no other has room to spare, never below its caption; the cells
// of a cut column end in "…" and show their whole text as a tooltip.
#include <vector>

class QTableView;

namespace casemoor {

struct ColumnNeed {
    int wanted; // its widest value or its caption
    int least;  // its caption
};

// Widths for `columns` sharing `budget` pixels: each gets what it wants up to
// one cap shared by all, never less than its least; the cut ones take the
// pixels the cap leaves over.
std::vector<int> sharedColumnWidths(const std::vector<ColumnNeed>& columns, int budget);

// Widths for `columns` within `available` pixels: `nameColumn` first gets
// what it wants as far as the others' captions allow, the others share the
// rest (sharedColumnWidths), and room they leave goes to the name.
std::vector<int> fittedColumnWidths(const std::vector<ColumnNeed>& columns, int available, int nameColumn);

// Sizes the columns of `view` with fittedColumnWidths, one line to a cell.
// Done again whenever the viewport changes size or the model is reset; call
// fitColumns after rows are changed in place. Cut cells get their tooltip.
void keepColumnsFitted(QTableView* view, int nameColumn);
void fitColumns(QTableView* view, int nameColumn);

} // namespace casemoor
