#pragma once
// The 45 category rows of an upward-report workbook or a hand-filled copy of
// its template, read and checked before anything is stored: reading stops at
// the first row that breaks a row rule and hands back the message the user
// sees. The writer is upward_report_workbook.h.
#include "model/report_kind.h"
#include "spreadsheet/workbook_cells.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace casemoor::reports {

struct ImportedRow {
    QString category;                 // the list's name the category cell gives, blanks around it dropped
    std::int32_t sequence = 0;        // the sequence column, else the previous row's number
    std::vector<std::int32_t> counts; // value k at k-1; the amount's slot is 0
    double amount = 0;                // reconsideration `pcse`
};

struct ImportedRows {
    std::vector<ImportedRow> rows;  // the rows that passed, in sheet order
    std::optional<QString> failure; // category + ":" + the rule's message
};

// The kind's data rows of worksheet 1. Throws CellConversionError for a
// value outside the 32-bit range.
ImportedRows readUpwardReportRows(const ReportKind& kind, const WorkbookCells& book);

// What a hand-filled template must hold where a workbook without a header
// block is read: category names in the first and last data rows (blanks
// around them do not count), sequence 1 and value column 1 numbered, nothing
// in the number row past the value columns.
bool templateLayoutMatches(const ReportKind& kind, const WorkbookCells& book);

// What the user is told when the kind's data rows do not hold each of the
// report's categories once, 合计 included, in any order (a row inserted in
// the table, a category typed twice): the first such row, named, with any
// invisible character of a quoted text written out. Blanks and line breaks
// around a category do not count. Nothing when they do.
std::optional<QString> categoryRowsProblem(const ReportKind& kind, const WorkbookCells& book);

} // namespace casemoor::reports
