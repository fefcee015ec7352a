/*
 * Turns one agency's rows for a year into a finished report. generateReport first reads and sums
 * all the agency's rows, throwing ReportDataError on an unreadable value or an overflowing sum
 * before anything is written. Then, in one transaction, it: fixes the category index of each of
 * the 44 categories' first rows; inserts filler rows for missing categories; marks every row of
 * the agency and year finished; writes the total row; and, for a subordinate, records or refreshes
 * its `lowerapper` receipt.
 */
#include "model/report_generation.h"

#include "database/database.h"
#include "database/transaction.h"
#include "model/category_list.h"
#include "model/report_data_error.h"
#include "model/report_dates.h"
#include "model/report_row_writer.h"
#include "model/report_rows.h"
#include "model/report_values.h"
#include "model/text_trim.h"
#include "model/value_sums.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace casemoor::reports {

namespace {

struct ReportRow {
    qint64 id = 0;
    QString category; // trimmed `tcomtype`
    // Kept as a QVariant so a NULL index is rewritten even though toInt would read it as 0.
    QVariant index;   // category index
};

QString reportQuery(const ReportKind& kind)
{
    // Rows come in category-index order, then id, so firstRowOf picks the lowest-indexed, then
    // oldest, row of each name.
    return u"select * from %1 where reporttime=? and username=? order by %2, id"_s.arg(kind.table,
                                                                                       kCategoryIndexColumn);
}

// Sums every row except the total rows; rows of names outside the list count.
ValueSums sumRows(const ReportKind& kind, const std::vector<QSqlRecord>& records)
{
    ValueSums totals = zeroSums(kind);
    for (const QSqlRecord& r : records) {
        // Rows named as the total are skipped so that regenerating does not add the previous total
        // into the new one.
        const QString category = trimControl(r.value(u"tcomtype"_s).toString());
        if (category == totalCategoryName())
            continue;
        if (const auto bad = addRowValues(kind, r, totals))
            throw ReportDataError(invalidValueMessage(category, *bad->column, bad->value, u"，无法生成报表"_s));
    }
    // Overflow is checked once on the final sums, so the error names the column but no category.
    if (const ValueColumn* c = overflowingColumn(kind, totals))
        throw ReportDataError(u"‘"_s + c->caption() + u"’的合计超出了可保存的范围，无法生成报表！"_s);
    return totals;
}

std::vector<QVariant> totalValues(const ReportKind& kind, const ValueSums& totals)
{
    std::vector<QVariant> values;
    for (const ValueColumn& c : kind.columns)
        values.push_back(c.isCount() ? QVariant(static_cast<qlonglong>(totals.count(c))) : QVariant(totals.amount));
    return values;
}

// First row (in report order) per trimmed category name.
const ReportRow* firstRowOf(const std::vector<ReportRow>& rows, const QString& name)
{
    for (const ReportRow& r : rows)
        if (r.category == name)
            return &r;
    return nullptr;
}

void completeCategories(const ReportTarget& target, const AgencyColumns& agency, const std::vector<ReportRow>& rows)
{
    const ReportKind& kind = *target.kind;
    const RowMarks marks = rowMarks(RowKind::Filler);
    std::vector<ColumnValues> fillers;
    for (int i = 1; i <= kCategoryCount; ++i) {
        const QString name = categoryName(i);
        if (const ReportRow* row = firstRowOf(rows, name)) {
            // Only the first row of a name gets its index set; further rows of the same name keep
            // theirs.
            if (row->index.isNull() || row->index.toInt() != i)
                updateRow(kind.table, row->id, {{kCategoryIndexColumn, i}});
            continue;
        }
        // Missing categories get filler rows with the filler marks, so the report always has all
        // 44 categories.
        ColumnValues filler = newRowColumns(agency, target.year, name);
        filler.emplace_back(kEntryMarkColumn, marks.expand5->toString());
        filler.emplace_back(kCategoryIndexColumn, i);
        filler.emplace_back(kFinishedMarkColumn, marks.expand7->toString());
        fillers.push_back(std::move(filler));
    }
    // Fillers are inserted in one batch after the index updates.
    insertRows(kind.table, fillers);
}

// Every row of the agency and year is finished; reconsideration rows also take
// the current agency code.
void markFinished(const ReportTarget& target, std::int32_t code)
{
    const ReportKind& kind = *target.kind;
    // Only reconsideration rows take the agency code here; for other kinds the bound list is just
    // mark, year, username.
    const bool withCode = kind.id == ReportKindId::Reconsideration;
    QVariantList bound{kExpand7Finished.toString()};
    if (withCode)
        bound << code;
    // Bound order follows the statement: the mark, the code when present, then year and username.
    bound << target.year << target.agency.username;
    const QString setCode = withCode ? u", %1=?"_s.arg(db::kAgencyCodeColumn) : QString();
    // This covers every row of the agency and year, including the fillers just inserted, so their
    // own finished mark is overwritten.
    db::run(u"update %1 set %2=?%3 where reporttime=? and username=?"_s.arg(kind.table, kFinishedMarkColumn, setCode),
            bound);
}

void writeTotalRow(const ReportTarget& target, const AgencyColumns& agency, const std::vector<ReportRow>& rows,
                   const ValueSums& totals)
{
    const ReportKind& kind = *target.kind;
    ColumnValues values = valueColumns(kind, totalValues(kind, totals));
    // An existing total row was already marked above and only gets new values and the current
    // code. A new one is inserted after markFinished, so it keeps the total-row mark.
    if (const ReportRow* total = firstRowOf(rows, totalCategoryName())) {
        values.emplace_back(db::kAgencyCodeColumn, agency.expand3);
        updateRow(kind.table, total->id, values);
        return;
    }
    ColumnValues row = newRowColumns(agency, target.year, totalCategoryName());
    row.insert(row.end(), values.begin(), values.end());
    row.emplace_back(kCategoryIndexColumn, kTotalCategoryIndex);
    row.emplace_back(kFinishedMarkColumn, rowMarks(RowKind::Total).expand7->toString());
    insertRow(kind.table, row);
}

void registerReceipt(const ReportTarget& target, const QDate& today)
{
    const ReportKind& kind = *target.kind;
    const AgencyRecord& a = target.agency;
    // A blank code becomes NULL in `lowerapper` instead of the 0 that agencyCodeValue returns for
    // it.
    const QVariant code = trimControl(a.code.toString()).isEmpty() ? QVariant() : QVariant(agencyCodeValue(a.code));
    const QVariant existing = db::selectValue(
        u"select id from lowerapper where appeartime=? and username=? and reporttype=? order by id limit 1"_s,
        {target.year, a.username, kind.shortText});
    // An existing receipt for the same year, agency and kind is refreshed with the code and
    // today's date only; its contacts stay as first stored.
    if (existing.isValid()) {
        db::run(u"update lowerapper set %1=?, filltime=? where id=?"_s.arg(db::kAgencyCodeColumn),
                {code, hyphenDate(today), existing});
        return;
    }
    // The report year goes into `appeartime`, the column the received lists and
    // deleteReceivedReport match on.
    db::run(u"insert into lowerapper (username, usertype, appeartime, reportname, reporttype, "
            u"unitspeople, fillpeople, phone, filltime, %1) values (?,?,?,?,?,?,?,?,?,?)"_s.arg(db::kAgencyCodeColumn),
            {a.username, a.usertype, target.year, kind.title, kind.shortText, a.head, a.filler, a.phone,
             hyphenDate(today), code});
}

std::vector<ReportRow> reportRows(const std::vector<QSqlRecord>& records)
{
    std::vector<ReportRow> rows;
    rows.reserve(records.size());
    for (const QSqlRecord& r : records)
        rows.push_back({r.value(u"id"_s).toLongLong(), trimControl(r.value(u"tcomtype"_s).toString()),
                        r.value(kCategoryIndexColumn)});
    return rows;
}

} // namespace

void generateReport(const ReportTarget& target, EntryAgencyKind entryKind, const QDate& today)
{
    const ReportKind& kind = *target.kind;
    // Everything is read and checked before the first write.
    const AgencyColumns agency = agencyColumns(target.agency);
    const std::vector<QSqlRecord> records = db::selectAll(reportQuery(kind), {target.year, target.agency.username});
    // Summing can throw, and it does so before the transaction opens, leaving the table untouched.
    const ValueSums totals = sumRows(kind, records);
    const std::vector<ReportRow> rows = reportRows(records);

    // Order matters: indices and fillers come first, then the finished mark over all rows, then
    // the total row, so a newly inserted total row keeps its own mark.
    db::Transaction transaction;
    completeCategories(target, agency, rows);
    markFinished(target, agency.expand3);
    writeTotalRow(target, agency, rows, totals);
    // Only subordinate reports are registered as received; the own agency's report adds no
    // `lowerapper` row.
    if (entryKind == EntryAgencyKind::Subordinate)
        registerReceipt(target, today);
    transaction.commit();
}

} // namespace casemoor::reports
