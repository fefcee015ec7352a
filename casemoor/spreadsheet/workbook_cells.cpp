/*
 * Collects the cells a reader pushes, then serves lookups by row and column. Each cell gets a
 * 64-bit key, with the row above the column, so ascending keys run row by row. push notes whether
 * keys arrived in rising order; finish sorts and merges duplicates only when they did not, and
 * find binary-searches, so finish has to run after the last add and before any lookup. The caps on
 * cell count and on all cells' text are checked on every push, so a reader stops as soon as a file
 * exceeds them.
 */
#include "spreadsheet/workbook_cells.h"

#include "spreadsheet/workbook.h"
#include "spreadsheet/workbook_limits.h"

#include <algorithm>

namespace casemoor {

namespace {

// Row 2, column 3 gives 0x200000003, which sorts before row 3, column 1.
std::uint64_t keyOf(std::uint64_t row, std::uint64_t column)
{
    return row << 32 | column;
}

} // namespace

void WorkbookCells::push(std::uint32_t row, std::uint32_t column, Cell cell)
{
    // Checked before adding, so at most kCells cells are ever kept.
    if (cells_.size() >= workbook_limits::kCells)
        throw WorkbookError(QStringLiteral("工作表太大，无法读取：单元格超过 %1 个").arg(workbook_limits::kCells));
    // Counted as the text is copied in, so that one long shared text used by
    // many cells cannot make the cells far larger than the file.
    textBytes_ += cell.text.size();
    if (textBytes_ > static_cast<std::uint64_t>(workbook_limits::kCellTextBytes))
        throw WorkbookError(QStringLiteral("工作表太大，无法读取：单元格的文字共超过 %1 MB")
                                .arg(workbook_limits::kCellTextBytes >> 20));
    cell.key = keyOf(row, column);
    // An equal key also clears sorted_, so a cell given twice makes finish sort and merge.
    if (!cells_.empty() && cells_.back().key >= cell.key)
        sorted_ = false;
    cells_.push_back(std::move(cell));
}

void WorkbookCells::add(std::uint32_t row, std::uint32_t column, std::string utf8, Source source)
{
    // A formula's empty result is kept as a cell; an empty typed value is not stored at all.
    if (!utf8.empty() || source == Source::Formula)
        push(row, column, {0, std::move(utf8), 0, Kind::Text, source});
}

void WorkbookCells::addNumber(std::uint32_t row, std::uint32_t column, std::string utf8, double value, Source source,
                              std::string_view written)
{
    if (utf8.empty() && source != Source::Formula)
        return;
    // UINT32_MAX marks a cell with no separate written text; otherwise shown and written text
    // share one string: a shown "12.5" written as "12.50" becomes "12.512.50" with shownBytes 4.
    std::uint32_t shownBytes = UINT32_MAX;
    if (!written.empty() && written != utf8) {
        shownBytes = static_cast<std::uint32_t>(utf8.size());
        utf8 += written;
    }
    push(row, column, {0, std::move(utf8), value, Kind::Number, source, shownBytes});
}

void WorkbookCells::addError(std::uint32_t row, std::uint32_t column, std::string code)
{
    // The code is kept as the text, which text() quotes when it refuses the cell.
    push(row, column, {0, std::move(code), 0, Kind::Error});
}

void WorkbookCells::addFormulaWithoutResult(std::uint32_t row, std::uint32_t column)
{
    push(row, column, {0, {}, 0, Kind::FormulaWithoutResult, Source::Formula});
}

void WorkbookCells::finish()
{
    if (sorted_)
        return;
    // Stable, so that of equal keys the later value comes last and is kept.
    std::stable_sort(cells_.begin(), cells_.end(), [](const Cell& a, const Cell& b) { return a.key < b.key; });
    std::vector<Cell> unique;
    unique.reserve(cells_.size());
    // With equal keys now adjacent, each later cell overwrites the one before it, so the last one
    // pushed for a cell wins.
    for (Cell& c : cells_) {
        if (!unique.empty() && unique.back().key == c.key)
            unique.back() = std::move(c);
        else
            unique.push_back(std::move(c));
    }
    cells_ = std::move(unique);
    sorted_ = true;
}

const WorkbookCells::Cell* WorkbookCells::find(int row, int column) const
{
    // Rows and columns below 1 have no key and read as missing cells.
    if (row < 1 || column < 1)
        return nullptr;
    const std::uint64_t key = keyOf(static_cast<std::uint64_t>(row), static_cast<std::uint64_t>(column));
    const auto it =
        std::lower_bound(cells_.begin(), cells_.end(), key, [](const Cell& c, std::uint64_t k) { return c.key < k; });
    return it == cells_.end() || it->key != key ? nullptr : &*it;
}

QString WorkbookCells::text(int row, int column) const
{
    const Cell* cell = find(row, column);
    if (!cell)
        return {};
    if (cell->kind == Kind::FormulaWithoutResult)
        throw formulaWithoutResult(row, column);
    if (cell->kind == Kind::Error)
        throw WorkbookError(QStringLiteral("单元格 %1 的值是错误值 %2，请先在电子表格程序中改正，再导入")
                                .arg(workbookCellName(row, column), QString::fromStdString(cell->text).left(16)));
    // min turns the UINT32_MAX marker into the whole text; for "12.512.50" with shownBytes 4 it
    // yields "12.5".
    const std::size_t shown = std::min<std::size_t>(cell->shownBytes, cell->text.size());
    return QString::fromUtf8(cell->text.data(), static_cast<qsizetype>(shown));
}

QString WorkbookCells::writtenText(int row, int column) const
{
    const Cell* cell = find(row, column);
    // Only a number given a differing written form has bytes past shownBytes; any other cell falls
    // back to text(), which may throw.
    if (cell && cell->shownBytes < cell->text.size())
        return QString::fromUtf8(cell->text.data() + cell->shownBytes,
                                 static_cast<qsizetype>(cell->text.size() - cell->shownBytes));
    return text(row, column);
}

std::optional<double> WorkbookCells::number(int row, int column) const
{
    const Cell* cell = find(row, column);
    // A text cell holding digits still gives nothing: only cells added as numbers carry a value.
    if (!cell || cell->kind != Kind::Number)
        return std::nullopt;
    return cell->number;
}

WorkbookError formulaWithoutResult(int row, int column)
{
    return WorkbookError(QStringLiteral("单元格 %1 的公式没有保存计算结果，"
                                        "请先用电子表格程序打开此文件并保存一次，再导入")
                             .arg(workbookCellName(row, column)));
}

} // namespace casemoor
