#pragma once
// Small workbooks for the import tests, written with the workbook layer.
#include "exchange/import_header.h"
#include "reports/report_kind.h"
#include "spreadsheet/workbook.h"
#include "spreadsheet/workbook_cells.h"

#include <QString>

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
WorkbookCells cellsOf(const Workbook& book);

} // namespace casemoor::exchange::testing
