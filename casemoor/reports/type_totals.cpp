/*
 * Builds the type-total rows for one agency type and selects the rows for the analysis report.
 * buildTypeTotals checks the year, then gives writeCategoryTotals that type's finished and
 * type-total rows, leaving out the summary agency's rows, together with the columns to stamp on
 * the new rows. analysisRows reads one category's rows, either for one type under the same
 * condition or, with no type, the finished rows of every type. Both use one listing order.
 */
#include "reports/type_totals.h"

#include "platform/database.h"
#include "reports/category_totals.h"
#include "reports/report_rows.h"
#include "reports/report_year.h"

using namespace Qt::StringLiterals;

namespace casemoor::reports {

namespace {

// The last key, id, settles ties between rows whose other keys are equal, so the order is the same
// on every read.
const QString kListOrder = u"expand2, usertype collate pinyin, expand3, id"_s;

// Rows of one type: finished rows and type totals, never the summary.
QString typeRowsCondition()
{
    // The placeholders are filled in the order typeRowsValues gives: year, type, the two expand7
    // marks and the summary agency's name.
    return u"reporttime=? and usertype=? and (expand7=? or expand7=?) and username<>?"_s;
}

QVariantList typeRowsValues(const QString& year, const QString& agencyType)
{
    return {year, agencyType, kExpand7Finished.toString(), kExpand7TypeTotal.toString(), kSummaryAgency.toString()};
}

} // namespace

QString analysisTypeText(const AnalysisScope& scope)
{
    // With no type chosen, the title names both agency types.
    return scope.agencyType.value_or(kBothAgencyTypes.toString());
}

QString analysisTitle(const ReportKind& kind, const AnalysisScope& scope)
{
    // For year "2010", kind title T and type X, this gives "2010年度T(X)".
    return scope.year + u"年度"_s + kind.title + u"("_s + analysisTypeText(scope) + u")"_s;
}

void buildTypeTotals(const ReportKind& kind, const QString& year, const QString& agencyType)
{
    requireReportYear(year);
    const RowMarks marks = rowMarks(RowKind::TypeTotal);
    CategoryTotalsTarget target;
    target.kind = &kind;
    target.owner = agencyType;
    // username, usertype and xzqh all hold the agency type, so the new total rows are filed under
    // the type itself.
    target.appendColumns = {
        {u"username"_s, agencyType},
        {u"reporttime"_s, year},
        {u"usertype"_s, agencyType},
        {u"xzqh"_s, agencyType},
        {u"expand4"_s, typeTotalLabel(agencyType)},
        {u"expand2"_s, marks.expand2->toString()},
        {u"expand7"_s, marks.expand7->toString()},
    };
    target.sources = {typeRowsCondition(), typeRowsValues(year, agencyType), kListOrder};
    writeCategoryTotals(target);
}

std::vector<QSqlRecord> analysisRows(const ReportKind& kind, const AnalysisScope& scope, const QString& category)
{
    if (scope.agencyType) {
        QVariantList values = typeRowsValues(scope.year, *scope.agencyType);
        // The category is added as a sixth value for the extra "tcomtype=?" clause.
        values << category;
        return db::selectAll(u"select * from "_s + kind.table + u" where "_s + typeRowsCondition() +
                                 u" and tcomtype=? order by "_s + kListOrder,
                             values);
    }
    // With no type, the usertype and username filters are dropped and only finished rows are kept,
    // so type totals are not read.
    return db::selectAll(u"select * from "_s + kind.table +
                             u" where reporttime=? and expand7=? and tcomtype=? order by "_s + kListOrder,
                         {scope.year, kExpand7Finished.toString(), category});
}

} // namespace casemoor::reports
