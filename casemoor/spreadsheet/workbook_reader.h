#pragma once
// Reading worksheet 1 of a workbook file someone else made, for the imports:
// an .xlsx or a legacy .xls file, told apart by its content. Whatever the
// file holds, reading ends quickly in bounded memory with the cells or with
// a WorkbookError whose message says what is wrong with the file.
#include "spreadsheet/workbook_cells.h"

#include <QString>
#include <string>

namespace casemoor {

WorkbookCells readWorkbook(const QString& path);
// The same over the file's bytes.
WorkbookCells readWorkbookBytes(const std::string& bytes);

} // namespace casemoor
