/*
 * Reaches below Qt's SQL layer to the raw sqlite3 connection for what the driver does not offer:
 * whole scripts, URI file names and SQLite's own error codes.
 */
#include "database/sqlite_handle.h"

#include "database/database_error.h"

#include <QSqlDriver>
#include <QUrl>
#include <QVariant>
#include <sqlite3.h>

namespace casemoor {

sqlite3* sqliteHandle(const QSqlDatabase& database)
{
    if (!database.isOpen() || !database.driver())
        return nullptr;
    const QVariant handle = database.driver()->handle();
    // Checking the type name makes a connection of another driver give nullptr instead of a wrong
    // cast.
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QString fileUri(const QString& path, const char* query)
{
    // The path is percent-encoded with '/' kept, so a space, '?' or '#' cannot end the file name
    // early; for example, a b.db gives file:a%20b.db?query.
    return QStringLiteral("file:") + QString::fromUtf8(QUrl::toPercentEncoding(path, "/")) + u'?' +
           QLatin1String(query);
}

void throwSqliteFailure(sqlite3* handle, const QString& statement)
{
    throwIfBusyOrFull(sqlite3_errcode(handle));
    throw DatabaseError(QString::fromUtf8(sqlite3_errmsg(handle)), statement);
}

void runScript(const QSqlDatabase& database, const QByteArray& script)
{
    sqlite3* handle = sqliteHandle(database);
    if (!handle)
        throw DatabaseError(QStringLiteral("数据库连接不是 SQLite 连接"));
    char* message = nullptr;
    if (sqlite3_exec(handle, script.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(handle));
        sqlite3_free(message);
        throw DatabaseError(text);
    }
}

} // namespace casemoor
