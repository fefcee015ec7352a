/*
 * Writes a checked import through the db helpers. Each category row is matched to the sender's
 * existing row or appended, then the sender's lowers record and the lowerapper receipt are
 * upserted; storeImport wraps all three steps in one transaction. A report row is keyed by year,
 * username and category text, with a fallback on the category index so that blank-padded names
 * still match.
 */
#include "exchange/import_store.h"

#include "database/database.h"
#include "database/transaction.h"
#include "model/category_list.h"
#include "model/report_row_writer.h"
#include "model/report_rows.h"
#include "registry/subordinates.h"

using namespace Qt::StringLiterals;

namespace casemoor::exchange {

namespace {

// Non-zero values only, so that 0 is stored as empty.
reports::ColumnValues importedValues(const reports::ReportKind& kind, const reports::ImportedRow& row)
{
    // One entry goes in per kind column, in the order of kind.columns.
    std::vector<QVariant> values;
    for (const reports::ValueColumn& c : kind.columns) {
        if (!c.isCount())
            values.push_back(row.amount != 0 ? QVariant(row.amount) : QVariant());
        else if (const std::int32_t v = row.counts[static_cast<std::size_t>(c.number - 1)]; v != 0)
            values.push_back(v);
        else
            values.push_back(QVariant());
    }
    return reports::valueColumns(kind, values);
}

QVariant storedCode(const QVariant& code)
{
    // An empty code is bound as null rather than as an empty text.
    return code.toString().isEmpty() ? QVariant() : code;
}

// The sender's row of the category: the one under the list's name, else one
// an earlier build stored with the cell's blanks around the name, which the
// summary would add to a second row.
QVariant categoryRowId(const reports::ReportKind& kind, const reports::UpwardReportHeader& header,
                       const QString& category)
{
    // tcomtype<>? is false (0) for the exact name, so that row sorts first; ties are ordered by
    // id.
    const auto rows = db::selectAll(u"select id, tcomtype from "_s + kind.table +
                                        u" where reporttime=? and username=? order by tcomtype<>?, id"_s,
                                    {header.year, header.username, category});
    // This is the index read from the cell's text; when it has none, only an exact name matches.
    const std::optional<int> index = reports::categoryIndexOfCell(category);
    for (const QSqlRecord& r : rows) {
        const QString stored = r.value(1).toString();
        if (stored == category || (index && reports::categoryIndexOfCell(stored) == index))
            return r.value(0);
    }
    return {};
}

} // namespace

void upsertReportRow(const reports::ReportKind& kind, const reports::UpwardReportHeader& header,
                     const reports::ImportedRow& row)
{
    const QVariant id = categoryRowId(kind, header, row.category);
    reports::ColumnValues columns = importedValues(kind, row);
    columns.emplace_back(reports::kEntryMarkColumn, reports::kExpand5Entered.toString());
    columns.emplace_back(reports::kCategoryIndexColumn, row.sequence);
    columns.emplace_back(db::kAgencyCodeColumn, storedCode(header.code));
    // An existing row gets tcomtype set to this import's category text, so a row found only by its
    // index takes the name as this import gives it.
    if (id.isValid()) {
        columns.emplace_back(u"tcomtype"_s, row.category);
        reports::updateRow(kind.table, id.toLongLong(), columns);
        return;
    }
    // A new row begins with the sender's columns, placed ahead of the value and mark columns.
    columns.insert(columns.begin(), {
                                        {u"username"_s, header.username},
                                        {u"reporttime"_s, header.year},
                                        {u"tcomtype"_s, row.category},
                                        {u"usertype"_s, header.usertype},
                                        {u"xzqh"_s, xzqh(header)},
                                        {db::kAgencyLabelColumn, agencyLabel(header)},
                                    });
    // The finished mark is set only on a new row; an update leaves the stored mark as it is.
    columns.emplace_back(reports::kFinishedMarkColumn, reports::kExpand7Finished.toString());
    reports::insertRow(kind.table, columns);
}

void upsertSubordinateRecord(const reports::UpwardReportHeader& header)
{
    Subordinate s;
    s.province = header.province;
    s.city = header.city;
    s.country = header.county;
    s.units = header.units;
    s.username = header.username;
    s.usertype = header.usertype;
    s.expand = header.head;
    s.expand1 = header.filler;
    s.phone = header.phone;
    s.expand3 = storedCode(header.code);
    s.expand4 = agencyLabel(header);
    // The first lowers row with this username is the one overwritten; any further rows with the
    // same name are left alone.
    const QVariant id =
        db::selectValue(u"select id from lowers where username=? order by id limit 1"_s, {header.username});
    if (id.isValid())
        updateSubordinate(id.toLongLong(), s, true);
    else
        insertSubordinate(s);
}

void upsertReportReceipt(const reports::ReportKind& kind, const reports::UpwardReportHeader& header)
{
    const QVariant id = db::selectValue(
        u"select id from lowerapper where appeartime=? and username=? and reporttype=? order by id limit 1"_s,
        {header.year, header.username, kind.shortText});
    if (id.isValid()) {
        // Only the fill date changes; the people, phone and code of the first receipt stay as
        // stored.
        db::run(u"update lowerapper set filltime=? where id=?"_s, {header.fillDate, id});
        return;
    }
    // Only the column name goes in through %1; every value is bound.
    db::run(u"insert into lowerapper (username, usertype, appeartime, reportname, reporttype, unitspeople, "
            u"fillpeople, phone, filltime, %1) values (?,?,?,?,?,?,?,?,?,?)"_s.arg(db::kAgencyCodeColumn),
            {header.username, header.usertype, header.year, kind.title, kind.shortText, header.head, header.filler,
             header.phone, header.fillDate, storedCode(header.code)});
}

void storeImport(const ParsedImport& import)
{
    // commit is the last step, so an exception from any upsert leaves the transaction uncommitted.
    db::Transaction transaction;
    for (const reports::ImportedRow& row : import.rows)
        upsertReportRow(*import.kind, import.header, row);
    upsertSubordinateRecord(import.header);
    upsertReportReceipt(*import.kind, import.header);
    transaction.commit();
}

} // namespace casemoor::exchange
