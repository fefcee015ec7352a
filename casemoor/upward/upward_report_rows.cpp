/*
 * Reads category rows back from an upward-report workbook. For each of the kind's data rows it
 * takes the category name, sequence number, counts and amount, stopping at the first row that
 * breaks a consistency rule. `categoryRowsProblem` checks that the category column names every
 * category exactly once and builds a message naming the first offending row.
 * `templateLayoutMatches` compares five landmark cells with the kind's layout.
 */
#include "upward/upward_report_rows.h"

#include "base/visible_text.h"
#include "model/category_list.h"
#include "model/consistency_checks.h"
#include "model/text_trim.h"
#include "upward/number_cells.h"
#include "upward/upward_report_layout.h"

using namespace Qt::StringLiterals;

namespace casemoor::reports {

namespace {

// The list's own name for a cell that names a category, so that the stored
// row is found and summed as any other; else the cell as it stands.
QString categoryOfCell(const QString& cell)
{
    // A recognised cell is replaced by the list's own name, so differences in how a category was
    // typed do not keep its stored row from matching.
    const std::optional<int> index = categoryIndexOfCell(cell);
    return index ? categoryName(*index) : cell;
}

// The cell's text as the message quotes it, with what the eye cannot see
// named; its surrounding blanks are no part of the category.
QString quotedCategory(const QString& cell)
{
    const QString text = trimBlanks(cell);
    const QString shown = visibleText(text);
    // When `visibleText` changes the text, the message shows the visible form and adds a note that
    // the unseen characters are written out inside 【】.
    return shown == text ? u"“%1”"_s.arg(text) : u"“%1”（其中有看不见的字符，已在【】中写出）"_s.arg(shown);
}

ImportedRow readRow(const ReportKind& kind, const WorkbookCells& book, int row, std::int32_t sequence)
{
    ImportedRow r;
    r.category = categoryOfCell(book.text(row, kCategoryColumn));
    // The previous row's sequence number is passed in as the fallback value for this row's
    // sequence cell.
    r.sequence = readCellNumber(book, row, kSequenceColumn, sequence);
    // Counts start as zeros, one per value column. The amount column's slot stays 0 because the
    // amount itself goes to `r.amount`.
    r.counts.assign(static_cast<std::size_t>(kind.valueCount()), 0);
    for (const ValueColumn& c : kind.columns) {
        if (c.isCount())
            r.counts[static_cast<std::size_t>(c.number - 1)] = readCellNumber(book, row, workbookColumn(c), 0);
        else
            r.amount = readCellDecimal(book, row, workbookColumn(c), 0);
    }
    return r;
}

} // namespace

ImportedRows readUpwardReportRows(const ReportKind& kind, const WorkbookCells& book)
{
    ImportedRows result;
    // Starts at 0 so that row 1 has a fallback before any sequence number has been read.
    std::int32_t sequence = 0;
    for (int i = 1; i <= kDataRowCount; ++i) {
        ImportedRow row = readRow(kind, book, workbookRow(kind, i), sequence);
        sequence = row.sequence;
        // The first failing row sets the message and ends reading, leaving `rows` with only the
        // rows before it.
        if (const auto failure = checkRow(kind, row.counts)) {
            result.failure = categoryCheckMessage(row.category, *failure);
            break;
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}

std::optional<QString> categoryRowsProblem(const ReportKind& kind, const WorkbookCells& book)
{
    std::vector<bool> seen(kCategoryListSize, false);
    for (int i = 1; i <= kDataRowCount; ++i) {
        const int row = workbookRow(kind, i);
        const QString cell = book.text(row, kCategoryColumn);
        const std::optional<int> index = categoryIndexOfCell(cell);
        // `seen` is indexed from 0 while categories count from 1. A category met a second time
        // falls through to the duplicate message.
        if (index && !seen[static_cast<std::size_t>(*index - 1)]) {
            seen[static_cast<std::size_t>(*index - 1)] = true;
            continue;
        }
        // The three cases are an empty cell, a text that names no category, and a category already
        // seen higher up.
        const QString what = trimBlanks(cell).isEmpty() ? u"第 %1 行没有类别"_s.arg(row)
                             : !index ? u"第 %1 行的%2不是报表的类别"_s.arg(row).arg(quotedCategory(cell))
                                      : u"第 %1 行的类别“%2”在上面已经有了"_s.arg(row).arg(categoryName(*index));
        // The message goes on to give the kind's first and last data rows and the number of
        // categories expected, the total included.
        return what + u"。第 %1 至 %2 行应是报表的 %3 个类别（合计在内），每个类别一行，请改正后再导入！"_s
                          .arg(workbookRow(kind, 1))
                          .arg(workbookRow(kind, kDataRowCount))
                          .arg(kCategoryListSize);
    }
    return std::nullopt;
}

bool templateLayoutMatches(const ReportKind& kind, const WorkbookCells& book)
{
    const int first = workbookRow(kind, 1);
    const int numberRow = first - 1;
    const int firstValueColumn = workbookColumn(kind.columns.front());
    // A category cell is read as everywhere: blanks around it do not count.
    const struct {
        int row;
        int column;
        QString text;
    } cells[] = {
        {first, kCategoryColumn, categoryName(1)},
        {workbookRow(kind, kDataRowCount), kCategoryColumn, totalCategoryName()},
        {numberRow, kPastValuesColumn, QString()},
        {first, kSequenceColumn, QStringLiteral("1")},
        {numberRow, firstValueColumn, QStringLiteral("1")},
    };
    for (const auto& c : cells) {
        const QString text = book.text(c.row, c.column);
        // Only the category cells are trimmed before comparing; the other cells must match
        // exactly, and the past-values cell must be empty.
        if ((c.column == kCategoryColumn ? trimBlanks(text) : text) != c.text)
            return false;
    }
    return true;
}

} // namespace casemoor::reports
