/*
 * Builds a report kind's ruled header from its columns' caption paths, row by row, scanning
 * columns left to right. A path ending on the current row gives a leaf cell reaching the bottom
 * row. A longer path gives a group cell over the adjacent columns that share its prefix. A shorter
 * path is skipped, as its leaf already spans down.
 */
#include "model/report_header.h"

#include <algorithm>

namespace casemoor::reports {

namespace {

bool samePrefix(const QStringList& a, const QStringList& b, int length)
{
    if (a.size() < length || b.size() < length)
        return false;
    for (int i = 0; i < length; ++i)
        if (a.at(i) != b.at(i))
            return false;
    return true;
}

} // namespace

HeaderLayout headerLayout(const ReportKind& kind)
{
    HeaderLayout layout;
    for (const ValueColumn& c : kind.columns)
        layout.rows = std::max(layout.rows, static_cast<int>(c.captionPath.size()));

    const int count = kind.valueCount();
    // Example: paths A/x, A/y and b give rows = 2; row 0 holds A over columns 0–1 and leaf b with
    // rowSpan 2, and row 1 holds leaves x and y.
    for (int row = 0; row < layout.rows; ++row) {
        int i = 0;
        while (i < count) {
            const QStringList& path = kind.columns[i].captionPath;
            if (path.size() <= row) {
                ++i;
                continue;
            }
            HeaderCell cell;
            cell.text = path.at(row);
            cell.row = row;
            cell.firstColumn = i;
            cell.leaf = path.size() == row + 1;
            if (cell.leaf) {
                cell.rowSpan = layout.rows - row;
                ++i;
            } else {
                int j = i + 1;
                while (j < count && kind.columns[j].captionPath.size() > row + 1 &&
                       samePrefix(kind.columns[j].captionPath, path, row + 1))
                    ++j;
                cell.columnSpan = j - i;
                i = j;
            }
            layout.cells.push_back(cell);
        }
    }
    return layout;
}

} // namespace casemoor::reports
