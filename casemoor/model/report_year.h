#pragma once
// The report year. Every window that writes under a year reads its combo's
// text through readReportYear, so all of them trim it alike and take the same
// years; the computations that write (entry, summary, type totals, export,
// hand-filled import) check the year they store with isReportYear. The main
// window's year boxes only choose which year's lists to show and read their
// text as a whole number (readListedYear).
#include <QString>

namespace casemoor::reports {

// What a year text holds once trimmed as Trim does (codes 32 and below).
enum class YearInput {
    Missing,    // nothing but blanks
    Unfinished, // one to three ASCII digits, the first not 0: a year still being typed
    Wrong,      // anything else that is not a year: "20100", "0201", "20 10", "-201", full-width digits
    Year,       // four ASCII digits from 1000 on
};

struct TypedYear {
    YearInput input;
    QString text; // the trimmed text: the report year when input is Year
};

TypedYear readReportYear(const QString& text);

// The year whose lists a text shows, read as Trim and StrToInt read it:
// blanks trimmed, then an optional sign and ASCII digits within a 32-bit
// integer ("02011" and "+2011" are 2011). Year with the number's decimal text;
// Missing for blanks alone; Unfinished for a lone sign, the start of a
// number; Wrong for text that is no number.
TypedYear readListedYear(const QString& text);

// Four ASCII digits from 1000 on, as given (not trimmed).
bool isReportYear(const QString& year);

// The message a window shows for a year text that is not one: a text with
// full-width digits (a Chinese input method in full-width mode) is told that
// the year takes half-width digits.
QString reportYearMessage(const QString& year);

// The main window's message for a typed text that is no number.
QString listedYearMessage(const QString& typed);

// Throws ReportDataError with reportYearMessage() unless isReportYear.
void requireReportYear(const QString& year);

} // namespace casemoor::reports
