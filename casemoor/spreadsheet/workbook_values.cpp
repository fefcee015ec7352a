/*
 * Converts spreadsheet numbers and dates to and from text. Numbers are shown as short text
 * (numberText) or round-trip text (exactNumberText), and strict decimal text is parsed with
 * overflow mapped to 0 or infinity. Number-format ids and format codes decide whether a cell is a
 * date. Date serials in the 1900 or 1904 system are turned into "year-month-day" text. ISO 8601
 * dates are turned into that text or into serials. Both directions go through a pair of
 * days-since-1970 calendar helpers.
 */
#include "spreadsheet/workbook_values.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace casemoor {

// Results are compact: NaN, signed infinity and 0 (including -0) get fixed text. Whole numbers
// below 1e15 print without a fraction or exponent, so 42.0 gives "42". Everything else keeps 15
// significant digits, so 0.1 + 0.2 gives "0.3".
std::string numberText(double value)
{
    if (std::isnan(value))
        return "NaN";
    if (std::isinf(value))
        return value < 0 ? "-\u221E" : "\u221E";
    if (value == 0)
        return "0"; // also -0
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        char buffer[32];
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(value)).ptr;
        return std::string(buffer, end);
    }
    return QString::number(value, 'g', 15).toStdString();
}

// Unlike numberText, this keeps every digit needed to round-trip the double. 0.1 + 0.2 gives
// "0.30000000000000004", and whole numbers below 1e17 print with no exponent.
std::string exactNumberText(double value)
{
    if (!std::isfinite(value))
        return numberText(value);
    if (value == std::trunc(value) && std::fabs(value) < 1e17) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return buffer;
    }
    char buffer[32];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : numberText(value);
}

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Where the first significant digit of a decimal text lies, as a power of
// ten; only its sign is used, for a value outside the range of a double,
// which is then either below 1e-307 or above 1e308.
long long leadingPowerOfTen(std::string_view text)
{
    // For "0.00123e-5", the mantissa is "0.00123", with the point at 1 and the first nonzero digit
    // at 4. The power is then -3, and the exponent -5 brings it to -8, matching 1.23e-8. The
    // exponent stops growing near 1e9, so a very long exponent cannot overflow.
    const std::size_t e = std::min(text.find_first_of("eE"), text.size());
    const std::string_view mantissa = text.substr(0, e);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    long long power =
        first < point ? static_cast<long long>(point - first) - 1 : -static_cast<long long>(first - point);
    long long exponent = 0;
    bool negative = false;
    for (std::size_t i = e + 1; i < text.size(); ++i) {
        if (text[i] == '-')
            negative = true;
        else if (isDigit(text[i]) && exponent < 1'000'000'000)
            exponent = exponent * 10 + (text[i] - '0');
    }
    return power + (negative ? -exponent : exponent);
}

// Accepts an optional leading minus, digits with an optional point, and at least one digit in all.
// An exponent, if present, needs at least one digit. ".5" and "5." pass; "+1", " 1", "1e" and
// "1e+" fail.
bool isDecimalSyntax(std::string_view text)
{
    std::size_t i = text.starts_with('-') ? 1 : 0;
    std::size_t digits = 0;
    for (; i < text.size() && isDigit(text[i]); ++i)
        ++digits;
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && isDigit(text[i]); ++i)
            ++digits;
    if (digits == 0)
        return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-'))
            ++i;
        const std::size_t exponentStart = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i == exponentStart)
            return false;
    }
    return i == text.size();
}

} // namespace

std::optional<double> decimalNumber(std::string_view text)
{
    if (!isDecimalSyntax(text))
        return std::nullopt;
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For example, "1e-400" gives 0 and "-1e400" gives negative infinity. The sign is applied
    // afterwards, so "-1e-400" gives -0.0.
    if (ec == std::errc::result_out_of_range) {
        // One conversion for both ends of the range would turn 1e-400 into
        // an infinity, and a spreadsheet shows it as 0.
        value = leadingPowerOfTen(text) < 0 ? 0.0 : std::numeric_limits<double>::infinity();
        return text.starts_with('-') ? -value : value;
    }
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// Only the ids listed count as date formats. Every other id, including custom ones, returns false
// here.
bool isBuiltInDateFormat(unsigned id)
{
    switch (id) {
    case 14:
    case 15:
    case 16:
    case 17:
    case 22:
    case 27:
    case 28:
    case 29:
    case 30:
    case 31:
    case 36:
    case 50:
    case 51:
    case 52:
    case 53:
    case 54:
    case 57:
    case 58:
        return true;
    default:
        return false;
    }
}

// Quoted literals and bracketed sections are skipped, as is the character after a backslash,
// underscore or asterisk. "yyyy-mm-dd" returns true at its first y, "h:mm" is false because the m
// is minutes, and "0.00E+00" is false because its e is an exponent. An unclosed quote or bracket
// ends the scan with what has been seen so far.
bool isDateFormatCode(std::string_view code)
{
    bool month = false;
    bool time = false;
    for (std::size_t i = 0; i < code.size(); ++i) {
        const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(code[i])));
        if (c == '"') {
            const std::size_t end = code.find('"', i + 1);
            if (end == std::string_view::npos)
                break;
            i = end;
        } else if (c == '[') {
            const std::size_t end = code.find(']', i + 1);
            if (end == std::string_view::npos)
                break;
            i = end;
        } else if (c == '\\' || c == '_' || c == '*') {
            ++i; // the next character is shown or padded, not a token
        } else if (c == 'y' || c == 'd' || c == 'e') {
            if (c != 'e' || (i + 1 < code.size() && std::tolower(static_cast<unsigned char>(code[i + 1])) == 'e'))
                return true; // "e" alone is an exponent; "ee" an era year
        } else if (c == 'm') {
            month = true;
        } else if (c == 'h' || c == 's') {
            time = true;
        }
    }
    // "mmm" alone is a month; beside hours or seconds "m" means minutes.
    return month && !time;
}

namespace {

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void civilFromDays(long long z, long long& y, unsigned& m, unsigned& d)
{
    // Shifting the day count to start on March 1 of year 0 puts each leap day at the end of a
    // computed year. Eras are 146097 days, which is 400 years. Day 0 comes out as 1970-1-1.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    y = static_cast<long long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = doy - (153 * mp + 2) / 5 + 1;
    m = mp < 10 ? mp + 3 : mp - 9;
    if (m <= 2)
        ++y;
}

// Parts are not zero-padded, so 2011-01-07 gives "2011-1-7".
std::string dayText(long long y, unsigned m, unsigned d)
{
    return std::to_string(y) + '-' + std::to_string(m) + '-' + std::to_string(d);
}

constexpr long long kDays1899_12_30 = -25569; // since 1970-01-01
constexpr long long kDays1904_01_01 = -24107;

} // namespace

std::optional<std::string> serialDateText(double serial, bool date1904)
{
    // The negated comparison also rejects NaN. Any fraction of a day is dropped by the floor
    // below.
    if (!(serial >= 0) || serial >= 2958466) // up to 9999-12-31
        return std::nullopt;
    const auto days = static_cast<long long>(std::floor(serial));
    long long since1970 = 0;
    if (date1904) {
        since1970 = kDays1904_01_01 + days;
    } else if (days == 0) {
        // In the 1900 system serials 0 and 60 name days the calendar lacks, so their text is given
        // directly.
        return "1900-1-0";
    } else if (days == 60) {
        return "1900-2-29";
    } else {
        // Before the day that never was, serials run one day later.
        since1970 = kDays1899_12_30 + days + (days < 60 ? 1 : 0);
    }
    long long y = 0;
    unsigned m = 0;
    unsigned d = 0;
    civilFromDays(since1970, y, m, d);
    if (y > 9999)
        return std::nullopt;
    return dayText(y, m, d);
}

namespace {

struct IsoDate {
    unsigned year = 0;
    unsigned month = 0;
    unsigned day = 0;
    double dayFraction = 0;
};

// Digits of `iso` from `at` to `at + count`, as a number; nothing when one
// is not a digit.
std::optional<unsigned> digitsAt(std::string_view iso, std::size_t at, std::size_t count)
{
    unsigned value = 0;
    for (std::size_t k = at; k < at + count; ++k) {
        if (k >= iso.size() || !isDigit(iso[k]))
            return std::nullopt;
        value = value * 10 + static_cast<unsigned>(iso[k] - '0');
    }
    return value;
}

// "2011-01-07", optionally followed by "T09:30:00" (seconds may carry a
// fraction); the time is read only where it is complete.
std::optional<IsoDate> isoDate(std::string_view iso)
{
    // Positions are fixed: a 4-digit year, a 2-digit month and a 2-digit day with dashes at 4 and
    // 7. Anything after position 10 must start with 'T'. The month must be 1–12 and the day 1–31.
    if (iso.size() < 10 || (iso.size() > 10 && iso[10] != 'T') || iso[4] != '-' || iso[7] != '-')
        return std::nullopt;
    const auto year = digitsAt(iso, 0, 4);
    const auto month = digitsAt(iso, 5, 2);
    const auto day = digitsAt(iso, 8, 2);
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31)
        return std::nullopt;
    IsoDate date{*year, *month, *day, 0};
    // A time that is short or out of range leaves the fraction at 0 rather than failing the date.
    // Fractional seconds are ignored. "T09:30:00" gives 34200/86400, about 0.3958.
    if (iso.size() >= 19 && iso[13] == ':' && iso[16] == ':') {
        const auto h = digitsAt(iso, 11, 2);
        const auto m = digitsAt(iso, 14, 2);
        const auto sec = digitsAt(iso, 17, 2);
        if (h && m && sec && *h < 24 && *m < 60 && *sec < 61)
            date.dayFraction = (*h * 3600.0 + *m * 60.0 + *sec) / 86400.0;
    }
    return date;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
long long daysFromCivil(long long y, unsigned m, unsigned d)
{
    // This is the inverse of civilFromDays, counting years from March so February comes last.
    // 1970-1-1 gives 0.
    y -= m <= 2 ? 1 : 0;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<long long>(doe) - 719468;
}

} // namespace

// Only the date is kept. "2011-01-07T09:30:00" gives "2011-1-7".
std::optional<std::string> isoDateText(std::string_view iso)
{
    const auto date = isoDate(iso);
    if (!date)
        return std::nullopt;
    return dayText(date->year, date->month, date->day);
}

std::optional<double> isoDateSerial(std::string_view iso, bool date1904)
{
    const auto date = isoDate(iso);
    if (!date)
        return std::nullopt;
    // "1900-03-01" gives -25508 + 25569 = 61, the serial serialDateText turns back into that day.
    const long long days =
        daysFromCivil(date->year, date->month, date->day) - (date1904 ? kDays1904_01_01 : kDays1899_12_30);
    return static_cast<double>(days) + date->dayFraction;
}

std::string numberCellText(double value, bool dateFormat, bool date1904)
{
    // Falls back to plain number text when the format is not a date, or when the serial is outside
    // 0 to 9999-12-31. -1 shows as "-1" even under a date format.
    if (dateFormat)
        if (auto day = serialDateText(value, date1904))
            return *day;
    return numberText(value);
}

} // namespace casemoor
