#pragma once
// Every text a report workbook takes from the database goes in through here.
// Older databases, earlier imports and rows edited by hand may hold
// characters that no stored name, particular or header cell may hold
// (base/typed_text.h); the importing office refuses a header carrying them,
// so they are dropped on the way out.
#include "spreadsheet/workbook.h"

#include <QString>

namespace casemoor::reports {

void setStoredText(Workbook& book, int row, int column, const QString& text);

} // namespace casemoor::reports
