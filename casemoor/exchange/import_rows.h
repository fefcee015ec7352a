#pragma once
// The 45 category rows of an import, read and checked before anything is
// stored: reading stops at the first row that breaks a row rule and hands
// back the message the user sees.
#include "reports/report_kind.h"
#include "spreadsheet/workbook_cells.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace casemoor::exchange {

struct ImportedRow {
    QString category;                 // column 1 as it stands
    std::int32_t sequence = 0;        // column 3, else the previous row's number
    std::vector<std::int32_t> counts; // value k at k-1; the amount's slot is 0
    double amount = 0;                // reconsideration `pcse`
};

struct ImportedRows {
    std::vector<ImportedRow> rows;  // the rows that passed, in sheet order
    std::optional<QString> failure; // category + ":" + the rule's message
};

inline constexpr int kImportRowCount = 45;

// Rows offset+1 to offset+45 of worksheet 1 (the kind's workbook rows).
// Throws CellConversionError for a value outside the 32-bit range.
ImportedRows readImportRows(const reports::ReportKind& kind, const WorkbookCells& book);

// True when no category text of the kind's rows is longer than the cap of
// import texts.
bool categoryTextsFit(const reports::ReportKind& kind, const WorkbookCells& book);

} // namespace casemoor::exchange
