#pragma once
// The analysis of one year and report kind, for one agency type or both:
// the type totals (TypeTotalRow, one per category under the type's name) and
// the rows the analysis grid shows, ordered agencies first (by type and
// code), then the type total ("1" in kAggregateMarkColumn), then the summary ("2").

#include "model/report_kind.h"

#include <QSqlRecord>
#include <QString>
#include <optional>
#include <vector>

namespace casemoor::reports {

inline constexpr QStringView kBothAgencyTypes = u"政府、部门";

struct AnalysisScope {
    QString year;                      // as chosen, never trimmed
    std::optional<QString> agencyType; // "政府" or "部门"; nullopt for both
};

// The type text T: the agency type, or "政府、部门" for both.
QString analysisTypeText(const AnalysisScope& scope);
// Y + "年度行政复议案件统计报表(" + T + ")" (litigation: "行政应诉").
QString analysisTitle(const ReportKind& kind, const AnalysisScope& scope);

// Sums the finished rows and type totals of the type's agencies into the 45
// TypeTotalRows of the year and type, appending those that are missing.
// Throws ReportDataError, writing nothing, when the year is not a year.
void buildTypeTotals(const ReportKind& kind, const QString& year, const QString& agencyType);

// One category's rows: one type's finished rows and its type total, or, for
// both types, every finished row including the year summary.
std::vector<QSqlRecord> analysisRows(const ReportKind& kind, const AnalysisScope& scope, const QString& category);

} // namespace casemoor::reports
