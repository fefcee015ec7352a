#pragma once
// The value columns of one report row written into one worksheet row of a
// report or analysis workbook: counts as integers, the amount as a decimal,
// each in the column's workbook column; zero and empty values leave their
// cells as the template has them.

#include "model/report_kind.h"
#include "spreadsheet/workbook.h"

#include <QSqlRecord>
#include <QString>

namespace casemoor::reports {

// A stored value that is not a number throws ReportDataError naming
// `rowName` and the column.
void writeValueCells(Workbook& book, const ReportKind& kind, int row, const QString& rowName, const QSqlRecord& record);

} // namespace casemoor::reports
