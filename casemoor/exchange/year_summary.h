#pragma once
// The year summary: every finished report of a year and kind that this
// installation holds (its own and its subordinates') summed per category
// into the SummaryRow rows of the pseudo-agency "汇总".

#include "model/report_kind.h"

#include <QString>

namespace casemoor::exchange {

// The own agency's head, filler and telephone as typed for the upward report.
struct SummaryContacts {
    QString head;
    QString filler;
    QString phone;
};

// Head, filler and year are required; blanks count as text in the head and
// the filler, while a year of blanks alone is missing, as in every window.
bool summaryInputComplete(const SummaryContacts& contacts, const QString& year);

// Stores the contacts (trimmed) in the own agency's record.
void saveSummaryContacts(const SummaryContacts& contacts);

// The year as the summary stores, selects and exports it: surrounding blanks
// removed, so the query, the stored rows and the export agree.
QString summaryYear(const QString& yearText);

// Rewrites (or first writes) the 45 SummaryRow rows of the year and kind from
// the year's finished rows, in one transaction. Throws ReportDataError when
// the year is not a year, the own agency is missing or a stored value cannot
// be summed.
void buildYearSummary(const reports::ReportKind& kind, const QString& yearText);

} // namespace casemoor::exchange
