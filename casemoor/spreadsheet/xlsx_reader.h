#pragma once
// Worksheet 1 of an .xlsx file, read into cells: only the workbook, its
// relationships, the shared strings, the styles (for date formats) and the
// first sheet are inflated, each sheet row and cell visited once.
#include "spreadsheet/workbook_cells.h"

#include <string>

namespace casemoor {

// Throws WorkbookError for a file that is no readable workbook or passes a
// cap of workbook_limits.h.
WorkbookCells readXlsxCells(const std::string& fileBytes);

} // namespace casemoor
