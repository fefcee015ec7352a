/*
 * Recomputes per-category totals of a kind's value columns from the given rows and writes one
 * owner row per category. Each category's sum covers the rows of that category whose username
 * differs from the owner. Bad values or overflowing sums throw ReportDataError before anything is
 * written. Existing owner rows are then updated and missing ones inserted together, inside one
 * transaction.
 */
#include "reports/category_totals.h"

#include "platform/transaction.h"
#include "reports/category_list.h"
#include "reports/report_data_error.h"
#include "reports/value_sums.h"
#include "reports/text_trim.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace casemoor::reports {

namespace {

struct CategoryWrite {
    // id of the row whose username is the owner and whose tcomtype is the category.
    std::optional<qint64> existing; // owner's row of the category
    std::vector<QVariant> values;   // per value column, NULL for 0
};

QString invalidValueMessage(const QString& category, const ValueColumn& c, const QVariant& v)
{
    return u"‘"_s + category + u"’一行的‘"_s + c.caption() + u"’值“"_s + v.toString()
           + u"”不是有效的数值！"_s;
}

std::vector<QVariant> categorySums(const ReportKind& kind, const QString& category,
                                   const QString& owner, const std::vector<QSqlRecord>& rows)
{
    ValueSums sums = zeroSums(kind);
    for (const QSqlRecord& r : rows) {
        // Categories are compared after trimming control characters; rows belonging to the owner
        // never count toward its own totals.
        if (trimControl(r.value(u"tcomtype"_s).toString()) != category
            || r.value(u"username"_s).toString() == owner)
            continue;
        if (const auto bad = addRowValues(kind, r, sums))
            throw ReportDataError(invalidValueMessage(category, *bad->column, bad->value));
    }
    if (const ValueColumn* c = overflowingColumn(kind, sums))
        throw ReportDataError(u"‘"_s + category + u"’一行‘"_s + c->caption()
                              + u"’的合计超出了可保存的范围！"_s);
    std::vector<QVariant> values;
    for (const ValueColumn& c : kind.columns) {
        // Every non-count column receives the same single amount sum; zero sums become NULL.
        if (!c.isCount())
            values.push_back(sums.amount != 0.0 ? QVariant(sums.amount) : QVariant());
        else
            values.push_back(sums.count(c) != 0 ? QVariant(static_cast<qlonglong>(sums.count(c)))
                                                : QVariant());
    }
    return values;
}

std::optional<qint64> ownerRow(const QString& owner, const QString& category,
                               const std::vector<QSqlRecord>& rows)
{
    for (const QSqlRecord& r : rows)
        if (r.value(u"username"_s).toString() == owner
            && r.value(u"tcomtype"_s).toString() == category)
            return r.value(u"id"_s).toLongLong();
    return std::nullopt;
}

} // namespace

void writeCategoryTotals(const CategoryTotalsTarget& target, const std::vector<QSqlRecord>& rows)
{
    const ReportKind& kind = *target.kind;
    // Everything is summed and checked before the first write.
    std::vector<CategoryWrite> writes;
    // Summing every category first means an error in any category leaves the table untouched.
    for (int i = 1; i <= kCategoryListSize; ++i) {
        const QString name = categoryName(i);
        writes.push_back({ownerRow(target.owner, name, rows),
                          categorySums(kind, name, target.owner, rows)});
    }

    // Updates and inserts happen inside this transaction and are committed together at the end.
    db::Transaction transaction;
    std::vector<ColumnValues> appended;
    for (int i = 1; i <= kCategoryListSize; ++i) {
        const CategoryWrite& w = writes[static_cast<std::size_t>(i - 1)];
        ColumnValues values = valueColumns(kind, w.values);
        // expand6 stores the category index, for example 3 for the third category.
        values.emplace_back(u"expand6"_s, i);
        values.insert(values.end(), target.runColumns.begin(), target.runColumns.end());
        if (w.existing) {
            updateRow(kind.table, *w.existing, values);
            continue;
        }
        // New rows take appendColumns, then tcomtype, then the values; updated rows keep their
        // existing tcomtype.
        ColumnValues row = target.appendColumns;
        row.emplace_back(u"tcomtype"_s, categoryName(i));
        row.insert(row.end(), values.begin(), values.end());
        appended.push_back(std::move(row));
    }
    // All missing categories are inserted in one call after the updates; the list may be empty.
    insertRows(kind.table, appended);
    transaction.commit();
}

} // namespace casemoor::reports
