#pragma once
// "生成报表": turns an agency's saved rows of a year into a finished report of
// one row per category plus the total row, all marked finished, and registers
// a subordinate's report as received. Runs in one transaction.

#include "model/entry_agency_kind.h"
#include "model/report_entry_store.h"

#include <QDate>

namespace casemoor::reports {

// Throws ReportDataError (nothing written) when a stored count is not a whole
// 32-bit number, an amount is not a number, or a total leaves the 32-bit range.
void generateReport(const ReportTarget& target, EntryAgencyKind entryKind, const QDate& today);

} // namespace casemoor::reports
