#pragma once
// Appends and updates of report-table rows by column name. Table and column
// names come from the report model only; every value is bound.

#include "model/agency_columns.h"
#include "model/report_kind.h"

#include <QString>
#include <QVariant>
#include <utility>
#include <vector>

namespace casemoor::reports {

using ColumnValues = std::vector<std::pair<QString, QVariant>>;

void insertRow(const QString& table, const ColumnValues& values);
void updateRow(const QString& table, qint64 id, const ColumnValues& values);
// Appends several rows of the same columns through one prepared statement.
void insertRows(const QString& table, const std::vector<ColumnValues>& rows);

// The agency columns and key of a new row of `year` and `category`.
ColumnValues newRowColumns(const AgencyColumns& agency, const QString& year, const QString& category);

// Every value column of `kind` paired with the value at the same position.
ColumnValues valueColumns(const ReportKind& kind, const std::vector<QVariant>& values);

} // namespace casemoor::reports
