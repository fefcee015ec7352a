#pragma once
// The report year. Every window that takes a year reads its combo's text
// through readReportYear, so all of them trim it alike and take the same
// years; the computations that write (entry, summary, type totals, export,
// hand-filled import) check the year they store with isReportYear.
#include <QString>

namespace casemoor::reports {

// What a year text holds once trimmed as Trim does (codes 32 and below).
enum class YearInput {
    Missing,    // nothing but blanks
    Unfinished, // one to three ASCII digits: a year still being typed
    Wrong,      // anything else that is not a year: "20100", "20 10", "-201", full-width digits
    Year,       // exactly four ASCII digits
};

struct TypedYear {
    YearInput input;
    QString text; // the trimmed text: the report year when input is Year
};

TypedYear readReportYear(const QString& text);

// Exactly four ASCII digits, as given (not trimmed).
bool isReportYear(const QString& year);

// The message a window shows for a year that is not one.
QString reportYearMessage();

// Throws ReportDataError with reportYearMessage() unless isReportYear.
void requireReportYear(const QString& year);

} // namespace casemoor::reports
