#pragma once
// The main window's per-year lists of subordinates that have and have not
// delivered a report of a kind, and the deletion of a received report.
// Both lists are ordered by agency type (pinyin: "部门" before "政府") and
// agency code, NULL codes first.
#include "model/report_kind.h"

#include <QSqlRecord>
#include <QString>
#include <vector>

namespace casemoor::reports {

// The statements behind the two lists, bound with (year, short text).
const QString& reportedAgenciesSql();
const QString& notReportedAgenciesSql();

// `lowerapper` rows of the kind and year.
std::vector<QSqlRecord> reportedAgencies(const ReportKind& kind, const QString& year);
// `lowers` rows whose name is in no `lowerapper` row of the kind and year.
std::vector<QSqlRecord> notReportedAgencies(const ReportKind& kind, const QString& year);

// Removes the finished rows (finished mark "1") of the receipt's agency and year
// from the kind's table, and the receipt (a `lowerapper` row with its `id`),
// in one transaction. Saved entry rows that were never finished stay.
void deleteReceivedReport(const ReportKind& kind, const QSqlRecord& receipt);

} // namespace casemoor::reports
