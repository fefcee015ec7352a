/*
 * Writes database text into a workbook cell with its control characters removed first.
 */
#include "upward/stored_text_cell.h"

#include "base/typed_text.h"

namespace casemoor::reports {

void setStoredText(Workbook& book, int row, int column, const QString& text)
{
    book.setText(row, column, withoutControlCharacters(text));
}

} // namespace casemoor::reports
