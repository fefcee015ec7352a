#include "database/database.h"

#include "database/collation.h"
#include "database/owner_only.h"
#include "database/schema_migration.h"
#include "database/sqlite_handle.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QUrl>
#include <sqlite3.h>

namespace casemoor::db {

namespace {

QString uriFor(const QString& path)
{
    // Characters such as '?', '#' and '%' must not end the file name early.
    return QStringLiteral("file:") + QString::fromUtf8(QUrl::toPercentEncoding(path, "/")) + QStringLiteral("?mode=rw");
}

QString describe(const QSqlError& error)
{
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

// The file name ends in ".mdb", Access's own extension, so an Access database
// is a likely file to find there; it begins with its engine's name after
// four bytes.
bool isAccessDatabase(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(19);
    return head.mid(4) == "Standard Jet DB" || head.mid(4) == "Standard ACE DB";
}

// Refused before anything touches the file, its mode included: the user
// may still need it in the program that made it.
void refuseAccessDatabase(const QString& path)
{
    if (isAccessDatabase(path))
        throw DatabaseError(QStringLiteral("数据库文件 %1 是 Access 格式的数据库，本程序无法读取；"
                                           "请换用本程序建立的数据库。")
                                .arg(QFileInfo(path).absoluteFilePath()));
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

void openHandle(QSqlDatabase& database, const QString& path)
{
    if (!database.open())
        throw DatabaseError(QStringLiteral("无法打开数据库文件 %1：%2")
                                .arg(QFileInfo(path).absoluteFilePath(), database.lastError().text()));
    sqlite3_busy_timeout(sqliteHandle(database), kBusyTimeoutMs);
    registerPinyinCollation(database);
    probe(database, path);
    useWriteAheadLog(database);
    migrateSchema(database);
}

} // namespace

void throwStatementError(const QSqlError& error, const QString& sql)
{
    throwIfBusyOrFull(error.nativeErrorCode().toInt());
    throw DatabaseError(describe(error), sql);
}

QString defaultPath()
{
    return QStringLiteral("data/inforeport.mdb");
}

QSqlDatabase openNamed(const QString& path, const QString& connectionName)
{
    closeNamed(connectionName);
    auto database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connectionName);
    database.setDatabaseName(uriFor(path));
    database.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI"));
    try {
        refuseAccessDatabase(path);
        refuseNewerSchema(path);
        keepDatabaseOwnerOnly(path);
        openHandle(database, path);
    } catch (...) {
        database = QSqlDatabase();
        closeNamed(connectionName);
        throw;
    }
    return database;
}

void closeNamed(const QString& connectionName)
{
    if (!QSqlDatabase::contains(connectionName))
        return;
    {
        auto database = QSqlDatabase::database(connectionName, false);
        database.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}

void open(const QString& path)
{
    openNamed(path, QString::fromLatin1(kConnectionName));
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
    auto database = QSqlDatabase::database(name, false);
    if (!database.isOpen())
        openHandle(database, database.databaseName());
    return database;
}

QSqlQuery run(QSqlDatabase database, const QString& sql, const QVariantList& values)
{
    QSqlQuery q(database);
    q.setForwardOnly(true);
    const bool prepared = q.prepare(sql);
    throwIfFailed(prepared, q.lastError(), sql);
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
    return row ? row->value(0) : QVariant();
}

QVariant textOrNull(const QString& text)
{
    return text.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(text);
}

} // namespace casemoor::db
