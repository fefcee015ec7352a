#pragma once
// Test aid: a workbook's cells as a reader takes them once it is saved.
#include "spreadsheet/workbook.h"
#include "spreadsheet/workbook_cells.h"

namespace casemoor::testing {

// `book` saved as .xlsx in a temporary folder and read back.
WorkbookCells cellsOf(const Workbook& book);

} // namespace casemoor::testing
