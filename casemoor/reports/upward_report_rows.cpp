/*
 * Reads the data rows of a subordinate's upward-report workbook and checks that a workbook has the
 * template's layout. readUpwardReportRows walks the categories in order and reads each row's
 * counts and amount. It stops at the first row that fails checkRow and keeps the rows before it.
 * templateLayoutMatches probes five cells whose contents the template fixes.
 */
#include "reports/upward_report_rows.h"

#include "reports/category_list.h"
#include "reports/consistency_checks.h"
#include "reports/number_cells.h"
#include "reports/upward_report_layout.h"

namespace casemoor::reports {

namespace {

ImportedRow readRow(const ReportKind& kind, const WorkbookCells& book, int row, std::int32_t sequence)
{
    ImportedRow r;
    r.category = book.text(row, kCategoryColumn);
    // The previous row's sequence number is passed as the fallback, so each row's read can fall
    // back on the number before it; the first row falls back on 0.
    r.sequence = readCellNumber(book, row, kSequenceColumn, sequence);
    // Counts are indexed by column number minus one, so count column 3 lands in counts[2]; any
    // slot not read stays 0.
    r.counts.assign(static_cast<std::size_t>(kind.valueCount()), 0);
    for (const ValueColumn& c : kind.columns) {
        if (c.isCount())
            r.counts[static_cast<std::size_t>(c.number - 1)] = readCellNumber(book, row, c.workbookColumn(), 0);
        else
            r.amount = readCellDecimal(book, row, c.workbookColumn(), 0);
    }
    return r;
}

} // namespace

ImportedRows readUpwardReportRows(const ReportKind& kind, const WorkbookCells& book)
{
    ImportedRows result;
    std::int32_t sequence = 0;
    for (int i = 1; i <= kDataRowCount; ++i) {
        ImportedRow row = readRow(kind, book, kind.workbookRow(i), sequence);
        sequence = row.sequence;
        // A failure at category 5 leaves rows 1 to 4 in result.rows and a message naming category
        // 5's text; later rows are never read.
        if (const auto failure = checkRow(kind, row.counts)) {
            result.failure = categoryCheckMessage(row.category, *failure);
            break;
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}

bool templateLayoutMatches(const ReportKind& kind, const WorkbookCells& book)
{
    const int first = kind.workbookRow(1);
    const int numberRow = first - 1;
    const int firstValueColumn = kind.columns.front().workbookColumn();
    const struct {
        int row;
        int column;
        QString text;
    } cells[] = {
        {first, kCategoryColumn, categoryName(1)},
        {kind.workbookRow(kDataRowCount), kCategoryColumn, totalCategoryName()},
        {numberRow, kPastValuesColumn, QString()},
        {first, kSequenceColumn, QStringLiteral("1")},
        {numberRow, firstValueColumn, QStringLiteral("1")},
    };
    // One differing cell is enough to reject the workbook; the empty text expected in
    // kPastValuesColumn means any text there fails too.
    for (const auto& c : cells)
        if (book.text(c.row, c.column) != c.text)
            return false;
    return true;
}

} // namespace casemoor::reports
