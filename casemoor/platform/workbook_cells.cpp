/*
 * Holds cells as (key, text) pairs in one vector: add appends them, finish sorts and removes
 * duplicates only when some add came out of order, and text binary-searches the result. text is
 * only correct once finish has run after the last add.
 */
#include "platform/workbook_cells.h"

#include "platform/workbook.h"
#include "platform/workbook_limits.h"

#include <algorithm>

namespace casemoor {

namespace {

std::uint64_t keyOf(std::uint64_t row, std::uint64_t column)
{
    // The row goes in the high 32 bits and the column in the low 32, so keys sort row by row: row
    // 2, column 3 gives 0x200000003.
    return row << 32 | column;
}

} // namespace

void WorkbookCells::add(std::uint32_t row, std::uint32_t column, std::string utf8)
{
    if (utf8.empty())
        return;
    // The cap counts every stored add, duplicates included, because duplicates are only merged in
    // finish.
    if (cells_.size() >= workbook_limits::kCells)
        throw WorkbookError(QStringLiteral("工作表的单元格超过 %1 个").arg(workbook_limits::kCells));
    const std::uint64_t key = keyOf(row, column);
    // An equal key also clears sorted_, so that a cell added twice is merged in finish.
    if (!cells_.empty() && cells_.back().key >= key)
        sorted_ = false;
    cells_.push_back({key, std::move(utf8)});
}

void WorkbookCells::finish()
{
    if (sorted_)
        return;
    // Stable, so that of equal keys the later value comes last and is kept.
    std::stable_sort(cells_.begin(), cells_.end(), [](const Cell& a, const Cell& b) { return a.key < b.key; });
    std::vector<Cell> unique;
    unique.reserve(cells_.size());
    for (Cell& c : cells_) {
        if (!unique.empty() && unique.back().key == c.key)
            unique.back() = std::move(c);
        else
            unique.push_back(std::move(c));
    }
    cells_ = std::move(unique);
    sorted_ = true;
}

QString WorkbookCells::text(int row, int column) const
{
    // Rows and columns count from 1, so anything lower returns empty without a search.
    if (row < 1 || column < 1)
        return {};
    const std::uint64_t key = keyOf(static_cast<std::uint64_t>(row), static_cast<std::uint64_t>(column));
    const auto it =
        std::lower_bound(cells_.begin(), cells_.end(), key, [](const Cell& c, std::uint64_t k) { return c.key < k; });
    if (it == cells_.end() || it->key != key)
        return {};
    return QString::fromStdString(it->text);
}

} // namespace casemoor
