/*
 * Turns workbook cell texts into numbers for an import. isNumericText decides whether a text reads
 * as a plain decimal number, and only then do the readers take a value. They prefer the number the
 * workbook stored for the cell and fall back to parsing the text. readCellNumber rounds half to
 * even and throws CellConversionError outside the 32-bit range, while readCellDecimal keeps the
 * double; both return the caller's fallback for any other text, empty included.
 */
#include "exchange/import_cells.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace casemoor::exchange {

namespace {

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The numeric value of a text that passed isNumericText. A mantissa without
// digits ("." or "e5") reads as 0.
double numericValue(const QString& text)
{
    // The sign is taken off by hand because std::from_chars accepts no leading '+', and trimming
    // drops the leading blanks that isNumericText allows.
    std::string s = text.trimmed().toStdString();
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.erase(0, 1);
    }
    double value = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    // An exponent too large, as in "1e999", becomes infinity (negative if signed), which
    // readCellNumber's range check then refuses.
    if (ec == std::errc::result_out_of_range)
        value = std::numeric_limits<double>::infinity();
    else if (ec != std::errc() || end != s.data() + s.size())
        value = 0;
    return negative ? -value : value;
}

// The value of a cell whose text is numeric: a number cell's own value, not
// its 15-digit text (3.4999999999999996 shows as 3.5 but rounds to 3).
double cellValue(const WorkbookCells& book, int row, int column, const QString& text)
{
    return book.number(row, column).value_or(numericValue(text));
}

} // namespace

// Only leading blanks are skipped: " -3.5e2" passes, while "3 " and "1e" fail.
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
    // At least one character must follow the sign, so "+" alone fails while "." passes.
    return i > start && i == n;
}

std::int32_t readCellNumber(const WorkbookCells& book, int row, int column, std::int32_t fallback)
{
    const QString text = book.text(row, column);
    if (!isNumericText(text))
        return fallback;
    // For example, 2.5 gives 2 and 3.5 gives 4.
    const double rounded = std::nearbyint(cellValue(book, row, column, text)); // default mode: half to even
    // The negated test also refuses NaN, since every comparison with NaN is false.
    if (!(rounded >= std::numeric_limits<std::int32_t>::min() && rounded <= std::numeric_limits<std::int32_t>::max()))
        throw CellConversionError("cell (" + std::to_string(row) + ", " + std::to_string(column) +
                                  ") is outside the 32-bit range");
    return static_cast<std::int32_t>(rounded);
}

double readCellDecimal(const WorkbookCells& book, int row, int column, double fallback)
{
    const QString text = book.text(row, column);
    return isNumericText(text) ? cellValue(book, row, column, text) : fallback;
}

} // namespace casemoor::exchange
