#pragma once
// How stored cell values become the text a spreadsheet shows for them, the
// same for both file formats: numbers in their shortest decimal text (15
// significant digits, whole numbers as plain digits) and date-formatted
// numbers as the day, "2011-1-7" (year-month-day without leading zeros).
#include <optional>
#include <string>
#include <string_view>

namespace casemoor {

// An infinity or NaN, which no spreadsheet cell can hold, shows as "∞",
// "-∞" or "NaN", so that a reader of numbers can refuse it by name.
std::string numberText(double value);
// The shortest decimal text that reads back as `value` (17 digits at most,
// whole numbers as plain digits): an .xls number as it was written.
std::string exactNumberText(double value);

// The value of a decimal number as a file stores it: an optional "-",
// digits with an optional point, an optional exponent. A value too small for
// a double is 0, as a spreadsheet shows it; one too large is an infinity,
// which no cell can hold. Nothing for any other text ("inf" included).
std::optional<double> decimalNumber(std::string_view text);

// A number format shows a day: the built-in date formats (14 to 17, 22 and
// the East Asian ones) or a format code with a year, day or month token
// outside quotes and brackets. Pure time formats are not dates.
bool isBuiltInDateFormat(unsigned id);
bool isDateFormatCode(std::string_view code);

// The day of a serial number in the 1900 system (serial 60 is the 29th of
// February 1900 that spreadsheets count) or the 1904 system; the time of day
// is dropped. Nothing for a serial outside the years a spreadsheet shows.
std::optional<std::string> serialDateText(double serial, bool date1904);

// The day of an ISO 8601 date ("2011-01-07" or "2011-01-07T09:30:00"), as
// cells of the date type hold it; nothing for other text.
std::optional<std::string> isoDateText(std::string_view iso);

// The serial number of an ISO 8601 date or date and time, as LibreOffice
// counts it: days since 1899-12-30 (1904-01-01 in the 1904 system) with the
// time as a fraction of a day. Nothing for other text (a time alone).
std::optional<double> isoDateSerial(std::string_view iso, bool date1904);

// The shown text of a number cell whose format is a date or not.
std::string numberCellText(double value, bool dateFormat, bool date1904);

} // namespace casemoor
