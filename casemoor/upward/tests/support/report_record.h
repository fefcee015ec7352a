#pragma once
// A report row as the writers of report workbooks take it from a query.
#include "model/report_kind.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <map>

namespace casemoor::reports::testing {

// `tcomtype` and the kind's value columns, NULL unless set.
QSqlRecord reportRow(const ReportKind& kind, const QString& category, const std::map<QString, QVariant>& values);

} // namespace casemoor::reports::testing
