/*
 * Builds one owner's per-category total rows within one transaction. sumSources reads each source
 * row once through a cursor. The owner's own rows only record their ids. Every other row feeds the
 * CategoryPass of its trimmed category, which sums counts and the amount and keeps the first
 * unreadable value. writeCategoryTotals then runs all 45 passes through checkedValues, which can
 * throw before any write. After that it updates the owner's existing rows one by one and inserts
 * the missing ones in a single batch.
 */
#include "model/category_totals.h"

#include "database/row_cursor.h"
#include "database/transaction.h"
#include "model/category_list.h"
#include "model/report_data_error.h"
#include "model/report_rows.h"
#include "model/report_values.h"
#include "model/value_sums.h"

#include <QHash>
#include <QStringList>
#include <limits>
#include <optional>

using namespace Qt::StringLiterals;

namespace casemoor::reports {

namespace {

// Columns read per source row: these three, then the kind's value columns.
enum SourceColumn { IdColumn, UserColumn, CategoryColumn, FirstValueColumn };

// Per-category accumulator. Once `bad` is set, the category takes no further rows, so the error
// names the first bad value in source order.
struct CategoryPass {
    ValueSums sums;
    std::optional<qint64> existing;     // owner's row of the category
    std::optional<UnreadableValue> bad; // first value that is not a number
};

// Like trimControl: UTF-8 bytes up to 32 are exactly the characters up to 32.
QByteArray trimmedKey(QByteArrayView text)
{
    // The result is a raw view over the row's bytes, not a copy, so it is used only for the
    // immediate hash lookup.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= 32)
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32)
        --last;
    return QByteArray::fromRawData(text.data() + first, last - first);
}

QString sourceSql(const CategoryTotalsTarget& target)
{
    QStringList columns{u"id"_s, u"username"_s, u"tcomtype"_s};
    for (const ValueColumn& c : target.kind->columns)
        columns << c.name;
    // Condition and order are pasted in as SQL text and only sources.values are bound. Column
    // positions depend on this select list: id 0, username 1, tcomtype 2, values from 3.
    return u"select "_s + columns.join(u", "_s) + u" from "_s + target.kind->table + u" where "_s +
           target.sources.condition + u" order by "_s + target.sources.order;
}

void addSourceRow(const ReportKind& kind, const db::RowCursor& row, CategoryPass& pass)
{
    for (const ValueColumn& c : kind.columns) {
        // Value number k sits at cursor column 3+k-1, e.g. value 1 at column 3.
        const int at = FirstValueColumn + c.number - 1;
        if (row.isNull(at))
            continue;
        // Fast path: an integer count within 32 bits goes straight into the 64-bit count sum.
        // Anything else, including wider integers and text, goes through addStoredValue, which can
        // refuse it.
        if (c.isCount() && row.isInteger(at)) {
            const std::int64_t n = row.integer(at);
            if (n >= std::numeric_limits<std::int32_t>::min() && n <= std::numeric_limits<std::int32_t>::max()) {
                pass.sums.counts[static_cast<std::size_t>(c.number - 1)] += n;
                continue;
            }
        }
        const QVariant v = row.value(at);
        if (!addStoredValue(c, v, pass.sums)) {
            pass.bad = UnreadableValue{&c, v};
            return;
        }
    }
}

// One pass over the sources, each row going to its category.
std::vector<CategoryPass> sumSources(const CategoryTotalsTarget& target)
{
    const ReportKind& kind = *target.kind;
    QHash<QByteArray, int> categories;
    // Keys are the exact UTF-8 names mapped to 0-based slots: the first name maps to 0, "合计" to
    // 44.
    for (int i = 1; i <= kCategoryListSize; ++i)
        categories.insert(categoryName(i).toUtf8(), i - 1);
    // Every slot starts from zeroSums, so a category without source rows ends with zero sums,
    // written as NULL.
    std::vector<CategoryPass> passes(kCategoryListSize, CategoryPass{zeroSums(kind), {}, {}});
    const QByteArray owner = target.owner.toUtf8();

    db::RowCursor row(sourceSql(target), target.sources.values);
    while (row.next()) {
        const QByteArrayView category = row.utf8(CategoryColumn);
        // Owner rows match on exact, untrimmed `username` and `tcomtype`. Only the first such row
        // per category is kept for updating, and none is ever summed.
        if (row.utf8(UserColumn) == QByteArrayView(owner)) {
            const auto own = categories.constFind(QByteArray::fromRawData(category.data(), category.size()));
            if (own != categories.cend() && !passes[static_cast<std::size_t>(*own)].existing)
                passes[static_cast<std::size_t>(*own)].existing = row.integer(IdColumn);
            continue;
        }
        // Other rows match by their trimmed category; names outside the list are dropped without
        // error.
        const auto at = categories.constFind(trimmedKey(category));
        if (at == categories.cend())
            continue;
        CategoryPass& pass = passes[static_cast<std::size_t>(*at)];
        if (!pass.bad)
            addSourceRow(kind, row, pass);
    }
    return passes;
}

std::vector<QVariant> checkedValues(const ReportKind& kind, const QString& category, const CategoryPass& pass)
{
    // Errors surface in category order because the caller checks categories 1 to 45 in turn.
    if (pass.bad)
        throw ReportDataError(invalidValueMessage(category, *pass.bad->column, pass.bad->value));
    if (const ValueColumn* c = overflowingColumn(kind, pass.sums))
        throw ReportDataError(u"‘"_s + category + u"’一行‘"_s + c->caption() + u"’的合计超出了可保存的范围！"_s);
    std::vector<QVariant> values;
    for (const ValueColumn& c : kind.columns) {
        // A zero sum of either kind becomes an empty QVariant, e.g. counts 3 and -3 give NULL
        // rather than 0.
        if (!c.isCount())
            values.push_back(pass.sums.amount != 0.0 ? QVariant(pass.sums.amount) : QVariant());
        else
            values.push_back(pass.sums.count(c) != 0 ? QVariant(static_cast<qlonglong>(pass.sums.count(c)))
                                                     : QVariant());
    }
    return values;
}

} // namespace

void writeCategoryTotals(const CategoryTotalsTarget& target)
{
    const ReportKind& kind = *target.kind;
    // The transaction is opened before reading, so the sums and existing-row ids come from the
    // same state the writes change.
    db::Transaction transaction;
    const std::vector<CategoryPass> passes = sumSources(target);
    // Everything is checked before the first write.
    std::vector<std::vector<QVariant>> sums;
    for (int i = 1; i <= kCategoryListSize; ++i)
        sums.push_back(checkedValues(kind, categoryName(i), passes[static_cast<std::size_t>(i - 1)]));

    std::vector<ColumnValues> appended;
    for (int i = 1; i <= kCategoryListSize; ++i) {
        const auto at = static_cast<std::size_t>(i - 1);
        ColumnValues values = valueColumns(kind, sums[at]);
        // Every written row, updated or appended, gets its category index and the run columns
        // again.
        values.emplace_back(kCategoryIndexColumn, i);
        values.insert(values.end(), target.runColumns.begin(), target.runColumns.end());
        if (passes[at].existing) {
            updateRow(kind.table, *passes[at].existing, values);
            continue;
        }
        // Appended rows start from the key columns and take the list's own name as `tcomtype`, so
        // the next run finds them as the owner's rows.
        ColumnValues row = target.appendColumns;
        row.emplace_back(u"tcomtype"_s, categoryName(i));
        row.insert(row.end(), values.begin(), values.end());
        appended.push_back(std::move(row));
    }
    // All appends are inserted together after the updates.
    insertRows(kind.table, appended);
    transaction.commit();
}

} // namespace casemoor::reports
