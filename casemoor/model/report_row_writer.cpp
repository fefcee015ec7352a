/*
 * Writes report-table rows with every value bound. Inserts build one prepared statement from the
 * first row's column names and run it once per row. Updates set the given columns on the row with
 * the given id. Two helpers assemble a new row's agency key columns and a kind's value columns as
 * ColumnValues.
 */
#include "model/report_row_writer.h"

#include "database/agency_table_columns.h"
#include "database/database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace casemoor::reports {

void insertRow(const QString& table, const ColumnValues& values)
{
    insertRows(table, {values});
}

void insertRows(const QString& table, const std::vector<ColumnValues>& rows)
{
    if (rows.empty())
        return;
    QStringList names;
    // Column names come only from the first row; later rows are bound by position, so each must
    // list the same columns in the same order.
    for (const auto& column : rows.front())
        names << column.first;
    const QString sql = u"insert into "_s + table + u" ("_s + names.join(u',') + u") values ("_s +
                        QStringList(names.size(), u"?"_s).join(u',') + u")"_s;
    QSqlQuery query(db::connection());
    if (!query.prepare(sql))
        db::throwStatementError(query.lastError(), sql);
    for (const ColumnValues& row : rows) {
        for (int i = 0; i < static_cast<int>(row.size()); ++i)
            query.bindValue(i, row[static_cast<std::size_t>(i)].second);
        // A failing row throws mid-loop; rows already executed remain unless a surrounding
        // transaction is rolled back.
        if (!query.exec())
            db::throwStatementError(query.lastError(), sql);
    }
}

void updateRow(const QString& table, qint64 id, const ColumnValues& values)
{
    QStringList sets;
    QVariantList bound;
    for (const auto& [name, value] : values) {
        sets << name + u"=?"_s;
        bound << value;
    }
    // The id is bound last, matching the where clause's placeholder after all the set
    // placeholders.
    bound << id;
    db::run(u"update "_s + table + u" set "_s + sets.join(u',') + u" where id=?"_s, bound);
}

ColumnValues newRowColumns(const AgencyColumns& agency, const QString& year, const QString& category)
{
    return {
        {u"username"_s, agency.username},        {u"reporttime"_s, year},  {u"tcomtype"_s, category},
        {u"usertype"_s, agency.usertype},        {u"xzqh"_s, agency.xzqh}, {db::kAgencyLabelColumn, agency.expand4},
        {db::kAgencyCodeColumn, agency.expand3},
    };
}

ColumnValues valueColumns(const ReportKind& kind, const std::vector<QVariant>& values)
{
    ColumnValues result;
    for (const ValueColumn& c : kind.columns) {
        const std::size_t at = static_cast<std::size_t>(c.number - 1);
        // Value k is taken from values[k−1]; a shorter vector leaves the remaining columns NULL.
        result.emplace_back(c.name, at < values.size() ? values[at] : QVariant());
    }
    return result;
}

} // namespace casemoor::reports
