/*
 * Wraps a raw sqlite3 handle on an existing file. Only the constructor throws; exec and firstText
 * return failures as text, with an empty result meaning success.
 */
#include "testing/second_connection.h"

#include <sqlite3.h>
#include <stdexcept>

SecondConnection::SecondConnection(const QString& path)
{
    // Without SQLITE_OPEN_CREATE, a missing file fails here instead of being created.
    if (sqlite3_open_v2(path.toUtf8().constData(), &handle_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(handle_));
}

SecondConnection::~SecondConnection()
{
    sqlite3_close_v2(handle_);
}

QString SecondConnection::exec(const QString& sql)
{
    char* message = nullptr;
    if (sqlite3_exec(handle_, sql.toUtf8().constData(), nullptr, nullptr, &message) == SQLITE_OK)
        return {};
    // The message sqlite3_exec allocates is preferred over the handle's last error; it is freed
    // once copied.
    const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(handle_));
    sqlite3_free(message);
    return text;
}

QString SecondConnection::firstText(const QString& sql)
{
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(handle_, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
        return QString::fromUtf8(sqlite3_errmsg(handle_));
    QString text;
    const int step = sqlite3_step(statement);
    // Only the first row is stepped. A query with no rows gives an empty string, as does a NULL
    // first column.
    if (step == SQLITE_ROW)
        text = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
    else if (step != SQLITE_DONE)
        text = QString::fromUtf8(sqlite3_errmsg(handle_));
    sqlite3_finalize(statement);
    return text;
}
