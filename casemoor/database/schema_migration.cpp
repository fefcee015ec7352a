#include "database/schema_migration.h"

#include "database/database.h"
#include "database/sqlite_handle.h"
#include "database/transaction.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <optional>
#include <sqlite3.h>

namespace casemoor::db {

namespace {

int storedVersion(QSqlDatabase database)
{
    QSqlQuery q = run(database, QStringLiteral("PRAGMA user_version"));
    return q.next() ? q.value(0).toInt() : 0;
}

QString newerSchemaMessage(const QString& path, int version)
{
    return QStringLiteral("数据库文件 %1 的结构版本为 %2，高于本程序能使用的版本 %3：它已由较新版本的程序建立或升级。"
                          "请使用较新版本的程序打开它。")
        .arg(QFileInfo(path).absoluteFilePath())
        .arg(version)
        .arg(kSchemaVersion);
}

// The SQLite file header keeps PRAGMA user_version at bytes 60 to 63, big-endian.
std::optional<int> headerVersion(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray head = file.read(64);
    if (head.size() < 64 || !head.startsWith(QByteArrayView("SQLite format 3\0", 16)))
        return std::nullopt;
    return qFromBigEndian<qint32>(head.constData() + 60);
}

bool hasTables(QSqlDatabase database)
{
    QSqlQuery q = run(database, QStringLiteral("select count(*) from sqlite_master where type='table'"));
    return q.next() && q.value(0).toInt() > 0;
}

} // namespace

void stampSchemaVersion(QSqlDatabase database)
{
    // PRAGMA takes no bound values; the number is the program's own.
    run(database, QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion));
}

void refuseNewerSchema(const QString& path)
{
    const std::optional<int> version = headerVersion(path);
    if (version && *version > kSchemaVersion)
        throw DatabaseError(newerSchemaMessage(path, *version));
}

void migrateSchema(QSqlDatabase database)
{
    const int stored = storedVersion(database);
    // The header read before opening may lag a log a newer program left.
    if (stored > kSchemaVersion)
        throw DatabaseError(
            newerSchemaMessage(QString::fromUtf8(sqlite3_db_filename(sqliteHandle(database), "main")), stored));
    if (stored == kSchemaVersion)
        return;
    Transaction transaction(database);
    // Looked at again as the writer: another program may have just done it.
    const int version = storedVersion(database);
    if (version >= kSchemaVersion || !hasTables(database))
        return; // a file being made: casemoor-initdb stamps its version
    // The first schema already carried version 1; a file with tables and no
    // version is taken as one of those.
    for (int from = std::max(version, 1); from < kSchemaVersion; ++from)
        kSchemaSteps[static_cast<std::size_t>(from - 1)](database);
    stampSchemaVersion(database);
    transaction.commit();
}

} // namespace casemoor::db
