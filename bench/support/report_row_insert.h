#pragma once
// One prepared insert into a report kind's table for the benchmarks' bulk
// fills: the given leading columns, then every value column in table order.

#include "model/report_kind.h"

#include <QSqlQuery>
#include <QStringList>

namespace casemoor::bench {

QSqlQuery prepareReportRowInsert(const reports::ReportKind& kind, const QStringList& leadingColumns);

} // namespace casemoor::bench
