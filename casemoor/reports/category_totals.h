#pragma once
// Total rows kept per category under one pseudo-agency: the year summary
// ("汇总") and the analysis totals of one agency type. For each of the 45
// categories the value columns of the source rows are summed and written into
// the owner's row of that category, which is appended when it is missing.

#include "reports/report_kind.h"
#include "reports/report_row_writer.h"

#include <QSqlRecord>
#include <QString>
#include <vector>

namespace casemoor::reports {

struct CategoryTotalsTarget {
    const ReportKind* kind = nullptr;
    QString owner;              // `username` of the total rows
    ColumnValues appendColumns; // key and bookkeeping of an appended row (not `tcomtype`)
    ColumnValues runColumns;    // rewritten on every run besides values and `expand6`
};

// `rows` holds the source rows (owner's rows included: they are found again
// by exact `username` and `tcomtype`, and never summed). Sources match a
// category by their trimmed `tcomtype`. A sum of 0 is stored as NULL. All 45
// rows are written in one transaction; a stored value that is not a number or
// a count sum beyond 32 bits throws ReportDataError before anything is written.
void writeCategoryTotals(const CategoryTotalsTarget& target, const std::vector<QSqlRecord>& rows);

} // namespace casemoor::reports
