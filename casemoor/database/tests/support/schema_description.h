#pragma once
// The schema of an SQLite file as lines of text, so that an old file after its
// migration and a new file compare line by line, and the rows of a table as
// SQLite quotes them, so that a value that changed type shows too.
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace casemoor::db::testing {

// Every table with its columns in order (type, NOT NULL, default, primary
// key, collation) and its indexes (uniqueness, origin, partial, keys with
// their collation and order), then every view and trigger by name.
QStringList describeSchema(const QSqlDatabase& database);

// The tables by name, SQLite's own left out.
QStringList tableNames(const QSqlDatabase& database);

// The column names of `table` in order.
QStringList columnNames(const QSqlDatabase& database, const QString& table);

// Each row of `table` in row id order: the quoted values of `columns`.
QStringList quotedRows(const QSqlDatabase& database, const QString& table, const QStringList& columns);

} // namespace casemoor::db::testing
