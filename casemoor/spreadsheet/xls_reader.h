#pragma once
// Worksheet 1 of a legacy .xls file (Excel 97 and later, BIFF8), read into
// cells by our own reader: shared strings, text, number and RK cells, and
// formula cells as their stored results; date-formatted numbers become days.
// Every record length and offset is checked against the stream.
#include "spreadsheet/workbook_cells.h"

#include <string>

namespace casemoor {

// Throws WorkbookError for a damaged, encrypted or older-format file.
WorkbookCells readXlsCells(const std::string& fileBytes);

} // namespace casemoor
