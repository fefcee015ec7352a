#include "support/schema_description.h"

#include "database/database.h"
#include "database/sqlite_handle.h"

#include <sqlite3.h>

namespace casemoor::db::testing {

namespace {

// Doubles any embedded double quote and wraps the result in double quotes. For example, a"b
// becomes "a""b", which can be spliced into SQL as an identifier.
QString quotedName(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// Each row of `sql` as its values joined by blanks.
QStringList lines(const QSqlDatabase& database, const QString& sql, const QVariantList& values = {})
{
    QStringList result;
    QSqlQuery q = run(database, sql, values);
    // The column count is read once from the record. A query that returns no rows gives an empty
    // list.
    const int columns = q.record().count();
    while (q.next()) {
        QStringList fields;
        for (int i = 0; i < columns; ++i)
            fields << (q.value(i).isNull() ? QStringLiteral("NULL") : q.value(i).toString());
        result << fields.join(u' ');
    }
    return result;
}

// Not in any pragma: what the column was declared with, BINARY when nothing.
QString columnCollation(const QSqlDatabase& database, const QString& table, const QString& column)
{
    // A null schema name makes SQLite search every attached database. On failure the collation
    // shows as ? rather than throwing.
    const char* collation = nullptr;
    if (sqlite3_table_column_metadata(sqliteHandle(database), nullptr, table.toUtf8().constData(),
                                      column.toUtf8().constData(), nullptr, &collation, nullptr, nullptr,
                                      nullptr) != SQLITE_OK)
        return QStringLiteral("?");
    return QString::fromUtf8(collation);
}

QStringList describeTable(const QSqlDatabase& database, const QString& table)
{
    QStringList result{QStringLiteral("table ") + table};
    for (const QString& column : lines(database,
                                       QStringLiteral("select cid, name, type, \"notnull\", dflt_value, pk, hidden "
                                                      "from pragma_table_xinfo(?) order by cid"),
                                       {table})) {
        // The name is field 1 of the joined row because cid comes first in the select.
        const QString name = column.section(u' ', 1, 1);
        // The whole row is kept, so cid, name, type, notnull, default, pk and hidden all appear.
        // For example: "  column 0 id INTEGER 0 NULL 1 0 collate BINARY".
        result << QStringLiteral("  column %1 collate %2").arg(column, columnCollation(database, table, name));
    }
    for (const QString& index :
         lines(database,
               QStringLiteral("select name, \"unique\", origin, partial from pragma_index_list(?) order by name"),
               {table})) {
        result << QStringLiteral("  index ") + index;
        // The index name is field 0 of its line and becomes the only bound value of the key query.
        const QVariantList name{index.section(u' ', 0, 0)};
        for (const QString& key :
             lines(database,
                   QStringLiteral("select seqno, cid, name, \"desc\", coll from pragma_index_xinfo(?) "
                                  "where key order by seqno"),
                   name))
            result << QStringLiteral("    key ") + key;
    }
    return result;
}

} // namespace

QStringList tableNames(const QSqlDatabase& database)
{
    // The escaped underscore makes the pattern match only names that literally start with sqlite_.
    // A table named sqliteX, for example, is kept.
    return lines(database, QStringLiteral("select name from sqlite_master where type='table' "
                                          "and name not like 'sqlite\\_%' escape '\\' order by name"));
}

QStringList columnNames(const QSqlDatabase& database, const QString& table)
{
    return lines(database, QStringLiteral("select name from pragma_table_xinfo(?) order by cid"), {table});
}

QStringList describeSchema(const QSqlDatabase& database)
{
    QStringList result;
    // Each table contributes its own line followed by its indented column, index and key lines.
    for (const QString& table : tableNames(database))
        result << describeTable(database, table);
    result << lines(database, QStringLiteral("select type, name, tbl_name from sqlite_master "
                                             "where type in ('view', 'trigger') order by type, name"));
    return result;
}

QStringList quotedRows(const QSqlDatabase& database, const QString& table, const QStringList& columns)
{
    QStringList quoted;
    for (const QString& column : columns)
        quoted << QStringLiteral("quote(%1)").arg(quotedName(column));
    // Ordering by rowid keeps the row order stable between two files. quote() renders the integer
    // 1 as 1 and the text '1' as '1', so a type change shows.
    return lines(database,
                 QStringLiteral("select %1 from %2 order by rowid").arg(quoted.join(u','), quotedName(table)));
}

} // namespace casemoor::db::testing
