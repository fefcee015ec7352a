/*
 * Opens and runs the program's SQLite database through Qt's QSQLITE driver. An open passes the
 * file through the refuse checks and keepDatabaseOwnerOnly, then openHandle prepares the live
 * connection. One named connection is the program's own, and connection() hands it out and reopens
 * it when it is closed. The run and select helpers prepare, bind and execute, turning each failure
 * into a DatabaseError that carries the SQL.
 */
#include "database/database.h"

#include "database/collation.h"
#include "database/foreign_file.h"
#include "database/owner_only.h"
#include "database/schema_migration.h"
#include "database/sqlite_handle.h"

#include <QFileInfo>
#include <QSqlError>
#include <sqlite3.h>

namespace casemoor::db {

namespace {

// With mode=rw, SQLite opens the file read-write and does not create it when it is missing.
QString uriFor(const QString& path)
{
    return fileUri(path, "mode=rw");
}

QString describe(const QSqlError& error)
{
    // Falls back to the native error code when the driver gives no text.
    const QString text = error.text().trimmed();
    if (!text.isEmpty())
        return text;
    return QStringLiteral("数据库语句执行失败（错误代码 %1）").arg(error.nativeErrorCode());
}

void throwIfFailed(bool ok, const QSqlError& error, const QString& sql)
{
    if (!ok)
        throwStatementError(error, sql);
}

// A file that is not a database opens fine and fails at the first statement:
// probe it at once so the message names the file.
void probe(QSqlDatabase database, const QString& path)
{
    QSqlQuery q(database);
    if (q.exec(QStringLiteral("select count(*) from sqlite_master")))
        return;
    refuseAccessDatabase(path);
    throw DatabaseError(
        QStringLiteral("无法读取数据库文件 %1：%2").arg(QFileInfo(path).absoluteFilePath(), q.lastError().text()));
}

// Each report is written in one transaction; with the default rollback
// journal every commit waits for two disk flushes, which makes generating or
// importing many reports slow. WAL with NORMAL sync keeps commits atomic.
void useWriteAheadLog(QSqlDatabase database)
{
    QSqlQuery q(database);
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
}

// Order matters: the collation must exist before any statement names it, the probe fails on a
// non-database before its tables are read, and other tables are refused before WAL and migration
// change the file.
void openHandle(QSqlDatabase& database, const QString& path)
{
    if (!database.open())
        throw DatabaseError(QStringLiteral("无法打开数据库文件 %1：%2")
                                .arg(QFileInfo(path).absoluteFilePath(), database.lastError().text()));
    // Waits up to kBusyTimeoutMs for another connection's lock instead of failing at once.
    sqlite3_busy_timeout(sqliteHandle(database), kBusyTimeoutMs);
    registerPinyinCollation(database);
    probe(database, path);
    // Before anything is written: another program's database stays as it was.
    refuseOtherTables(database, path);
    useWriteAheadLog(database);
    migrateSchema(database);
}

} // namespace

void throwStatementError(const QSqlError& error, const QString& sql)
{
    // A busy or full database gets the chance to raise its own error first; any other failure
    // becomes a DatabaseError with the statement.
    throwIfBusyOrFull(error.nativeErrorCode().toInt());
    throw DatabaseError(describe(error), sql);
}

QString defaultPath()
{
    return QStringLiteral("data/inforeport.mdb");
}

namespace {

enum class FileKind { BeingMade, Existing };

// Any existing connection of the same name is closed first, so opening twice replaces it.
QSqlDatabase openConnection(const QString& path, const QString& connectionName, FileKind kind)
{
    closeNamed(connectionName);
    auto database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    database.setDatabaseName(uriFor(path));
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    try {
        refuseAccessDatabase(path);
        refuseNewerSchema(path);
        // Unlike a file casemoor-initdb is making, the database the program
        // opens must already hold the program's tables.
        if (kind == FileKind::Existing)
            refuseForeignFile(path);
        keepDatabaseOwnerOnly(path);
        openHandle(database, path);
    } catch (...) {
        database = QSqlDatabase();
        closeNamed(connectionName);
        throw;
    }
    return database;
}

} // namespace

QSqlDatabase openNamed(const QString& path, const QString& connectionName)
{
    return openConnection(path, connectionName, FileKind::BeingMade);
}

void closeNamed(const QString& connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        // Scoped so this copy is gone before removeDatabase runs.
        auto database = QSqlDatabase::database(connectionName, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

void open(const QString& path)
{
    // The main connection also requires the file to hold the program's tables already.
    openConnection(path, QString::fromLatin1(kConnectionName), FileKind::Existing);
}

void close()
{
    closeNamed(QString::fromLatin1(kConnectionName));
}

bool isOpen()
{
    return QSqlDatabase::contains(QString::fromLatin1(kConnectionName)) &&
           QSqlDatabase::database(QString::fromLatin1(kConnectionName), false).isOpen();
}

QSqlDatabase connection()
{
    const auto name = QString::fromLatin1(kConnectionName);
    if (!QSqlDatabase::contains(name))
        throw DatabaseError(QStringLiteral("数据库未连接"));
    // The false argument fetches without opening, so a closed connection is reopened through
    // openHandle with all its checks and migration.
    auto database = QSqlDatabase::database(name, false);
    if (!database.isOpen())
        openHandle(database, database.databaseName());
    return database;
}

QSqlQuery run(QSqlDatabase database, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(database);
    // Forward-only: results are read once, front to back, without caching every row.
    q.setForwardOnly(true);
    const bool prepared = q.prepare(sql);
    throwIfFailed(prepared, q.lastError(), sql);
    // Values bind by position, in the order of the ? marks.
    for (const auto& v : values)
        q.addBindValue(v);
    const bool executed = q.exec();
    throwIfFailed(executed, q.lastError(), sql);
    return q;
}

QSqlQuery run(const QString& sql, const QVariantList& values)
{
    return run(connection(), sql, values);
}

std::vector<QSqlRecord> selectAll(const QString& sql, const QVariantList& values)
{
    auto q = run(sql, values);
    std::vector<QSqlRecord> rows;
    while (q.next())
        rows.push_back(q.record());
    // next() also returns false on a fetch error, so the error is checked after the loop.
    throwIfFailed(!q.lastError().isValid(), q.lastError(), sql);
    return rows;
}

std::optional<QSqlRecord> selectFirst(const QString& sql, const QVariantList& values)
{
    auto q = run(sql, values);
    if (q.next())
        return q.record();
    throwIfFailed(!q.lastError().isValid(), q.lastError(), sql);
    return std::nullopt;
}

QVariant selectValue(const QString& sql, const QVariantList& values)
{
    const auto row = selectFirst(sql, values);
    // An empty result gives an invalid QVariant.
    return row ? row->value(0) : QVariant();
}

QVariant textOrNull(const QString& text)
{
    // Empty text is bound as a NULL of string type rather than an empty string.
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

} // namespace casemoor::db
