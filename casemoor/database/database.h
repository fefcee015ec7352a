#pragma once
// The program's one database connection (the login window's `con1`) and the
// helpers that run statements on it.
//
// Contract:
//  - open() opens an existing SQLite file read-write through the URI
//    "file:<path>?mode=rw": a missing file is an error, never a new database,
//    and so is a file that holds no Casemoor database (foreign_file.h),
//    refused as it was found.
//    The collation "pinyin" (collation.h) is registered on the connection.
//  - connection() is "connect if not connected": it reopens a closed
//    connection and throws DatabaseError when none was ever opened.
//  - run/selectAll/selectFirst prepare the statement, bind `values` in order
//    to its "?" placeholders, execute it and throw DatabaseError (with the
//    driver's message and the statement) on any failure. No value is ever
//    pasted into SQL text.
//  - Another program's write lock is waited for up to kBusyTimeoutMs; a
//    statement that still meets it throws DatabaseBusyError.
//  - textOrNull() turns an empty text into NULL for columns stored that way.
#include "database/database_error.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <optional>
#include <vector>

namespace casemoor::db {

inline constexpr const char* kConnectionName = "con1";
inline constexpr int kBusyTimeoutMs = 5000;

// The database file relative to the working folder.
QString defaultPath();

// Opens `path` as the shared connection, replacing one already open.
void open(const QString& path);
// Opens `path` under another connection name (used while creating a file:
// a file without tables is taken as one being made).
QSqlDatabase openNamed(const QString& path, const QString& connectionName);
void closeNamed(const QString& connectionName);
// Closes and forgets the shared connection.
void close();
bool isOpen();
QSqlDatabase connection();

QSqlQuery run(const QString& sql, const QVariantList& values = {});
QSqlQuery run(QSqlDatabase database, const QString& sql, const QVariantList& values = {});
std::vector<QSqlRecord> selectAll(const QString& sql, const QVariantList& values = {});
std::optional<QSqlRecord> selectFirst(const QString& sql, const QVariantList& values = {});
// The first column of the first row, or an invalid QVariant when no row.
QVariant selectValue(const QString& sql, const QVariantList& values = {});

QVariant textOrNull(const QString& text);

// The error of a statement run outside these helpers, thrown as they would.
[[noreturn]] void throwStatementError(const QSqlError& error, const QString& sql);

} // namespace casemoor::db
