/*
 * Builds and lists the type totals of the analysis. buildTypeTotals checks the year and then
 * passes writeCategoryTotals a target. The target names the columns of an appended type-total row
 * and the query that selects its source rows. analysisRows reads one category's rows back with the
 * same condition and order, so a single type's grid shows its finished rows followed by its type
 * total.
 */
#include "model/type_totals.h"

#include "database/database.h"
#include "model/category_totals.h"
#include "model/report_rows.h"
#include "model/report_year.h"

using namespace Qt::StringLiterals;

namespace casemoor::reports {

namespace {

// Rows are ordered by the aggregate mark first, then by agency type under pinyin order, then by
// agency code, with id as the last tie-break.
const QString kListOrder = u"%1, usertype collate pinyin, %2, id"_s.arg(kAggregateMarkColumn, db::kAgencyCodeColumn);

// Rows of one type: finished rows and type totals, never the summary.
QString typeRowsCondition()
{
    // The condition has five placeholders (%1 is used twice), bound in the order typeRowsValues
    // returns them.
    return u"reporttime=? and usertype=? and (%1=? or %1=?) and username<>?"_s.arg(kFinishedMarkColumn);
}

QVariantList typeRowsValues(const QString& year, const QString& agencyType)
{
    return {year, agencyType, kExpand7Finished.toString(), kExpand7TypeTotal.toString(), kSummaryAgency.toString()};
}

} // namespace

QString analysisTypeText(const AnalysisScope& scope)
{
    return scope.agencyType.value_or(kBothAgencyTypes.toString());
}

QString analysisTitle(const ReportKind& kind, const AnalysisScope& scope)
{
    return scope.year + u"年度"_s + kind.title + u"("_s + analysisTypeText(scope) + u")"_s;
}

void buildTypeTotals(const ReportKind& kind, const QString& year, const QString& agencyType)
{
    // The year is checked first and untrimmed, so " 2010" throws before anything is written.
    requireReportYear(year);
    const RowMarks marks = rowMarks(RowKind::TypeTotal);
    CategoryTotalsTarget target;
    target.kind = &kind;
    target.owner = agencyType;
    // username and xzqh are both set to the type name; this is how a type total is found again by
    // its type.
    target.appendColumns = {
        {u"username"_s, agencyType},
        {u"reporttime"_s, year},
        {u"usertype"_s, agencyType},
        {u"xzqh"_s, agencyType},
        {db::kAgencyLabelColumn, typeTotalLabel(agencyType)},
        {kAggregateMarkColumn, marks.expand2->toString()},
        {kFinishedMarkColumn, marks.expand7->toString()},
    };
    target.sources = {typeRowsCondition(), typeRowsValues(year, agencyType), kListOrder};
    writeCategoryTotals(target);
}

std::vector<QSqlRecord> analysisRows(const ReportKind& kind, const AnalysisScope& scope, const QString& category)
{
    // For one type, the category is added as the sixth bound value, after the five that
    // typeRowsCondition needs.
    if (scope.agencyType) {
        QVariantList values = typeRowsValues(scope.year, *scope.agencyType);
        values << category;
        return db::selectAll(u"select * from "_s + kind.table + u" where "_s + typeRowsCondition() +
                                 u" and tcomtype=? order by "_s + kListOrder,
                             values);
    }
    // For both types only finished rows match, so type totals (marked differently in expand7) are
    // dropped, while the summary agency is kept because no username is excluded.
    return db::selectAll(u"select * from %1 where reporttime=? and %2=? and tcomtype=? order by %3"_s.arg(
                             kind.table, kFinishedMarkColumn, kListOrder),
                         {scope.year, kExpand7Finished.toString(), category});
}

} // namespace casemoor::reports
