#pragma once
// Numbers read from workbook cells by the imports. A cell counts as a number
// exactly when its text is a decimal number as the spreadsheet writes it:
// leading blanks, an optional sign, digits with an optional point and
// exponent, nothing after. Anything else gives the caller's default, a
// formula's text, empty or boolean result included; a formula that no
// program calculated and an error value throw WorkbookError (from the
// cells). The number taken is a number cell's own value, a text cell's text
// read as one.
#include "spreadsheet/workbook_cells.h"

#include <QString>
#include <cstdint>
#include <stdexcept>

namespace casemoor::reports {

// A numeric cell whose value does not fit a 32-bit count, or an amount past
// the range of a double (an infinity or NaN of an .xls number included); the
// message names the cell and quotes it as the file writes it.
class CellConversionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool isNumericText(const QString& text);

// The cell as a 32-bit integer, fractions to the nearest (a half to the even
// neighbour); `fallback` when the cell is not numeric. Throws
// CellConversionError when the value lies outside the 32-bit range.
// 1e-400 is 0, as a spreadsheet shows it.
std::int32_t readCellNumber(const WorkbookCells& book, int row, int column, std::int32_t fallback);
// The cell as a decimal; `fallback` when it is not numeric. Throws
// CellConversionError for a value past the range of a double (1E400).
double readCellDecimal(const WorkbookCells& book, int row, int column, double fallback);

} // namespace casemoor::reports
