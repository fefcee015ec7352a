/*
 * Implements the step that removes the "pinyin" collation from stored table definitions.
 * tablesWithCollation finds each table whose CREATE text names that collation and gathers its
 * explicit index statements. rebuild then recreates each such table without the clause, copies the
 * rows, swaps the tables by rename and reruns the indexes with the clause stripped.
 */
#include "database/schema_steps.h"

#include "database/database.h"

#include <QRegularExpression>
#include <QStringList>
#include <vector>

namespace casemoor::db {

namespace {

struct StoredTable {
    QString name;
    QString sql;
    QStringList indexes; // their CREATE statements
};

const QRegularExpression& collateClause()
{
    // Matches COLLATE pinyin in any case, quoted or not, with its leading whitespace, so removing
    // it leaves no double space; \b keeps a longer name such as pinyin2 from matching.
    static const QRegularExpression clause(QStringLiteral("\\s+COLLATE\\s+\"?pinyin\"?\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return clause;
}

QString withoutCollation(QString sql)
{
    return sql.remove(collateClause());
}

QString quoted(const QString& name)
{
    // An inner quote is doubled, so the name a"b becomes "a""b".
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

std::vector<StoredTable> tablesWithCollation(QSqlDatabase database)
{
    std::vector<StoredTable> tables;
    QSqlQuery q = run(database, QStringLiteral("select name, sql from sqlite_master where type='table' order by name"));
    while (q.next())
        if (q.value(1).toString().contains(collateClause()))
            tables.push_back({q.value(0).toString(), q.value(1).toString(), {}});
    for (StoredTable& t : tables) {
        QSqlQuery indexes = run(database,
                                QStringLiteral("select sql from sqlite_master where type='index' and tbl_name=? "
                                               "and sql is not null order by name"),
                                {t.name});
        while (indexes.next())
            t.indexes << indexes.value(0).toString();
    }
    return tables;
}

// The rebuild SQLite documents for changes ALTER TABLE cannot make: a new
// table under a temporary name, the rows copied with their ids, the old table
// dropped, the new one renamed, the indexes made again.
void rebuild(QSqlDatabase database, const StoredTable& table)
{
    const QString sql = withoutCollation(table.sql);
    // Everything from the first parenthesis on is the column list, reused after the temporary
    // name.
    const qsizetype columns = sql.indexOf(QLatin1Char('('));
    if (columns < 0)
        throw DatabaseError(QStringLiteral("无法识别数据表 %1 的定义").arg(table.name), table.sql);
    const QString rebuilt = table.name + QStringLiteral("_rebuilt");
    run(database, QStringLiteral("CREATE TABLE ") + quoted(rebuilt) + QLatin1Char(' ') + sql.mid(columns));
    // SELECT * copies by column position, which matches because the new table keeps the same
    // columns in the same order.
    run(database,
        QStringLiteral("INSERT INTO ") + quoted(rebuilt) + QStringLiteral(" SELECT * FROM ") + quoted(table.name));
    run(database, QStringLiteral("DROP TABLE ") + quoted(table.name));
    run(database,
        QStringLiteral("ALTER TABLE ") + quoted(rebuilt) + QStringLiteral(" RENAME TO ") + quoted(table.name));
    // The index statements name the original table, which exists again after the rename.
    for (const QString& index : table.indexes)
        run(database, withoutCollation(index));
}

} // namespace

void keepCollationOutOfSchema(QSqlDatabase database)
{
    for (const StoredTable& table : tablesWithCollation(database))
        rebuild(database, table);
}

} // namespace casemoor::db
