#pragma once
// Small workbooks for the import tests, written with the workbook layer.
#include "exchange/import_header.h"
#include "model/report_kind.h"
#include "spreadsheet/workbook.h"
#include "spreadsheet/workbook_cells.h"
#include "testing/saved_cells.h"

#include <QString>
#include <map>
#include <string>

namespace casemoor::exchange::testing {

// A sender's header block as the export writes it.
reports::UpwardReportHeader sampleHeader(const reports::ReportKind& kind);
// The kind's 45 category rows with every value empty (they pass every rule).
void writeEmptyRows(Workbook& book, const reports::ReportKind& kind);
// A blank template of `kind` as the user fills it: no header block.
Workbook handFilledTemplate(const reports::ReportKind& kind);
// A complete upward-report workbook of `kind` with sampleHeader.
Workbook upwardWorkbook(const reports::ReportKind& kind);
// The cells of `book` as an import reads them once saved.
using casemoor::testing::cellsOf;

// `book` saved as .xlsx at `path` with each named cell ("D57") stored as
// the raw XML given, as another writer stores it; `recalculateOnLoad` asks
// readers to recalculate every formula, as writers that cannot do.
void saveWithRawCells(Workbook book, const std::map<std::string, std::string>& cells, const QString& path,
                      bool recalculateOnLoad = false);
// The texts of `book` (rows 1 to 60, columns up to the header block's) as a legacy .xls of
// LABEL cells at `path`, followed by the cell records `records`.
void saveAsLegacy(const Workbook& book, const std::string& records, const QString& path);

} // namespace casemoor::exchange::testing
