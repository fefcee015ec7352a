/*
 * Reads the 45 category rows of a kind from a workbook. It carries the sequence number from row to
 * row and checks each row's counts with the kind's row rule before the row is kept.
 */
#include "exchange/import_rows.h"

#include "exchange/import_cells.h"
#include "exchange/import_header.h"
#include "reports/consistency_checks.h"

namespace casemoor::exchange {

namespace {

constexpr int kCategoryColumn = 1;
constexpr int kSequenceColumn = 3;

ImportedRow readRow(const reports::ReportKind& kind, const WorkbookCells& book, int row, std::int32_t sequence)
{
    ImportedRow r;
    r.category = book.text(row, kCategoryColumn);
    // A blank or non-numeric column 3 repeats the previous row's number; the first row falls back
    // to 0.
    r.sequence = readCellNumber(book, row, kSequenceColumn, sequence);
    r.counts.assign(static_cast<std::size_t>(kind.valueCount()), 0);
    for (const reports::ValueColumn& c : kind.columns) {
        if (c.isCount())
            r.counts[static_cast<std::size_t>(c.number - 1)] = readCellNumber(book, row, c.workbookColumn(), 0);
        else
            r.amount = readCellDecimal(book, row, c.workbookColumn(), 0);
    }
    return r;
}

} // namespace

ImportedRows readImportRows(const reports::ReportKind& kind, const WorkbookCells& book)
{
    ImportedRows result;
    std::int32_t sequence = 0;
    for (int i = 1; i <= kImportRowCount; ++i) {
        ImportedRow row = readRow(kind, book, kind.workbookRow(i), sequence);
        sequence = row.sequence;
        if (const auto failure = reports::checkRow(kind, row.counts)) {
            result.failure = reports::categoryCheckMessage(row.category, *failure);
            // Rows after the failing one are not read, so result.rows holds only the rows before
            // it.
            break;
        }
        result.rows.push_back(std::move(row));
    }
    return result;
}

bool categoryTextsFit(const reports::ReportKind& kind, const WorkbookCells& book)
{
    // Walks the same 45 rows as readImportRows and stops at the first oversized text.
    for (int i = 1; i <= kImportRowCount; ++i)
        if (!importTextFits(book.text(kind.workbookRow(i), kCategoryColumn)))
            return false;
    return true;
}

} // namespace casemoor::exchange
