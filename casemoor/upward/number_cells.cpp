#include "upward/number_cells.h"

#include "spreadsheet/workbook_values.h"

#include <cmath>
#include <limits>
#include <optional>
#include <string>

namespace casemoor::reports {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The numeric value of a text that passed isNumericText. A mantissa without
// digits ("." or "e5") reads as 0; 1e-400 reads as 0 too, as a spreadsheet
// shows it, and 1e400 as an infinity.
double numericValue(const QString& text)
{
    std::string s = text.trimmed().toStdString();
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.erase(0, 1);
    }
    const double value = decimalNumber(s).value_or(0);
    return negative ? -value : value;
}

CellConversionError outOfRange(int row, int column, const QString& text)
{
    const QString shown = text.size() > 30 ? text.left(30) + u'…' : text;
    return CellConversionError(QStringLiteral("单元格 %1 的数值 %2 超出了可以保存的范围，请先改正，再导入")
                                   .arg(workbookCellName(row, column), shown)
                                   .toStdString());
}

// The value of a cell the import reads as a number: a number cell's own
// value, not its 15-digit text (3.4999999999999996 shows as 3.5 but rounds
// to 3); nothing for a cell that is not numeric. A formula's text, empty or
// boolean result is such a cell, as any typed text is.
std::optional<double> cellValue(const WorkbookCells& book, int row, int column)
{
    const QString text = book.text(row, column);
    const std::optional<double> number = book.number(row, column);
    if (number && !std::isfinite(*number))
        throw outOfRange(row, column, book.writtenText(row, column));
    if (!isNumericText(text))
        return std::nullopt;
    const double value = number.value_or(numericValue(text));
    if (!std::isfinite(value))
        throw outOfRange(row, column, book.writtenText(row, column));
    return value;
}

} // namespace

bool isNumericText(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ')
        ++i;
    if (i < n && (text[i] == u'+' || text[i] == u'-'))
        ++i;
    const qsizetype start = i;
    while (i < n && isDigit(text[i]))
        ++i;
    if (i < n && text[i] == u'.') {
        ++i;
        while (i < n && isDigit(text[i]))
            ++i;
    }
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        if (i < n && (text[i] == u'+' || text[i] == u'-'))
            ++i;
        const qsizetype digits = i;
        while (i < n && isDigit(text[i]))
            ++i;
        if (i == digits)
            return false;
    }
    return i > start && i == n;
}

std::int32_t readCellNumber(const WorkbookCells& book, int row, int column, std::int32_t fallback)
{
    const auto value = cellValue(book, row, column);
    if (!value)
        return fallback;
    const double rounded = std::nearbyint(*value); // default mode: half to even
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        throw outOfRange(row, column, book.writtenText(row, column));
    return static_cast<std::int32_t>(rounded);
}

double readCellDecimal(const WorkbookCells& book, int row, int column, double fallback)
{
    return cellValue(book, row, column).value_or(fallback);
}

} // namespace casemoor::reports
