#pragma once
// Test aid: a workbook's cells as a reader takes them once it is saved.
#include "spreadsheet/workbook.h"
#include "spreadsheet/workbook_cells.h"

#include <QString>
#include <string>

namespace casemoor::testing {

// `book` saved as .xlsx in a temporary folder and read back.
WorkbookCells cellsOf(const Workbook& book);

// `book` saved as .xlsx at `path` with the raw rows `rowsXml` after its last
// row, as another program keeps what a user typed below a report.
void saveWithRowsBelow(const Workbook& book, const std::string& rowsXml, const QString& path);
// Rows `first` on of five text notes each, or of nothing but a row style.
std::string noteRows(int first, int count);
std::string styledEmptyRows(int first, int count);

} // namespace casemoor::testing
