#pragma once
// The year that a computation which writes (entry, summary, type totals,
// export, hand-filled import) stores with its rows: four ASCII digits, as
// given, so "abc" or "20 10" never becomes a report year.
#include <QString>

namespace casemoor::reports {

bool isReportYear(const QString& year);

// The message a window shows for a year that is not one.
QString reportYearMessage();

// Throws ReportDataError with reportYearMessage() unless isReportYear.
void requireReportYear(const QString& year);

} // namespace casemoor::reports
