#pragma once
// Total rows kept per category under one pseudo-agency: the year summary
// ("汇总") and the analysis totals of one agency type. For each of the 45
// categories the value columns of the source rows are summed and written into
// the owner's row of that category, which is appended when it is missing.

#include "model/report_kind.h"
#include "model/report_row_writer.h"

#include <QString>
#include <QVariantList>

namespace casemoor::reports {

// The source rows: a condition on the kind's table with its bound values,
// read in `order` (which fixes the amount's order of addition and which bad
// value is named first).
struct CategorySources {
    QString condition;
    QVariantList values;
    QString order;
};

struct CategoryTotalsTarget {
    const ReportKind* kind = nullptr;
    QString owner;              // `username` of the total rows
    ColumnValues appendColumns; // key and bookkeeping of an appended row (not `tcomtype`)
    ColumnValues runColumns;    // rewritten on every run besides values and the category index
    CategorySources sources;
};

// The sources may include the owner's rows: they are found again by exact
// `username` and `tcomtype`, and never summed. Sources match a category by
// their trimmed `tcomtype`; each is read once. A sum of 0 is stored as NULL.
// Reading and all 45 writes share one transaction; a stored value that is not
// a number or a count sum beyond 32 bits (first category first) throws
// ReportDataError and nothing is written.
void writeCategoryTotals(const CategoryTotalsTarget& target);

} // namespace casemoor::reports
