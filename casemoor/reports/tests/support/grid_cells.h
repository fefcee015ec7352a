#pragma once
// What a grid needs to show a cell in full.

#include <QAbstractItemDelegate>
#include <QStyleOptionViewItem>
#include <QTableView>

namespace casemoor::reports::testing {

// The width the grid's delegate asks for to show the cell without eliding it.
inline int neededWidth(const QTableView& grid, int row, int column)
{
    QStyleOptionViewItem option;
    option.initFrom(&grid);
    option.font = grid.font();
    option.fontMetrics = grid.fontMetrics();
    return grid.itemDelegate()->sizeHint(option, grid.model()->index(row, column)).width();
}

} // namespace casemoor::reports::testing
