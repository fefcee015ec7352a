#include "spreadsheet/workbook_values.h"

#include <QString>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace casemoor {

std::string numberText(double value)
{
    if (!std::isfinite(value))
        return {};
    if (value == 0)
        return "0"; // also -0
    if (value == std::trunc(value) && std::fabs(value) < 1e15) {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.0f", value);
        return buffer;
    }
    return QString::number(value, 'g', 15).toStdString();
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

std::string dayText(long long y, unsigned m, unsigned d)
{
    return std::to_string(y) + '-' + std::to_string(m) + '-' + std::to_string(d);
}

constexpr long long kDays1899_12_30 = -25569; // since 1970-01-01
constexpr long long kDays1904_01_01 = -24107;

} // namespace

std::optional<std::string> serialDateText(double serial, bool date1904)
{
    if (!(serial >= 0) || serial >= 2958466) // up to 9999-12-31
        return std::nullopt;
    const auto days = static_cast<long long>(std::floor(serial));
    long long since1970 = 0;
    if (date1904) {
        since1970 = kDays1904_01_01 + days;
    } else if (days == 0) {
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

std::optional<std::string> isoDateText(std::string_view iso)
{
    if (iso.size() < 10 || (iso.size() > 10 && iso[10] != 'T') || iso[4] != '-' || iso[7] != '-')
        return std::nullopt;
    unsigned parts[3] = {};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (int i = 0; i < 3; ++i)
        for (std::size_t k = starts[i]; k < starts[i] + lengths[i]; ++k) {
            if (iso[k] < '0' || iso[k] > '9')
                return std::nullopt;
            parts[i] = parts[i] * 10 + static_cast<unsigned>(iso[k] - '0');
        }
    if (parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31)
        return std::nullopt;
    return dayText(parts[0], parts[1], parts[2]);
}

std::string numberCellText(double value, bool dateFormat, bool date1904)
{
    if (dateFormat)
        if (auto day = serialDateText(value, date1904))
            return *day;
    return numberText(value);
}

} // namespace casemoor
