/*
 * Wraps one prepared SQLite statement on the shared connection's raw handle. The constructor
 * prepares and binds, next() steps, and the column readers read the current row without Qt's
 * driver. Prepare and step failures go through throwSqliteFailure, so busy and full codes become
 * their own exceptions; a bind failure throws a plain DatabaseError with the statement. The
 * destructor finalizes the statement, except when binding fails: the constructor finalizes it
 * itself before throwing, since no destructor runs then.
 */
#include "database/row_cursor.h"

#include "database/database.h"
#include "database/sqlite_handle.h"

#include <sqlite3.h>

namespace casemoor::db {

namespace {

int bindOne(sqlite3_stmt* statement, int at, const QVariant& value)
{
    if (value.isNull())
        return sqlite3_bind_null(statement, at);
    // Integers and booleans bind as 64-bit integers (true as 1) and doubles as REAL; every other
    // type, dates included, binds as its toString() text.
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::Bool:
        return sqlite3_bind_int64(statement, at, value.toLongLong());
    case QMetaType::Double:
        return sqlite3_bind_double(statement, at, value.toDouble());
    default: {
        const QByteArray text = value.toString().toUtf8();
        // SQLITE_TRANSIENT makes SQLite copy the bytes, because `text` is destroyed when this
        // function returns.
        return sqlite3_bind_text(statement, at, text.constData(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    }
}

} // namespace

RowCursor::RowCursor(const QString& sql, const QVariantList& values) : sql_(sql)
{
    sqlite3* handle = sqliteHandle(connection());
    if (!handle)
        throw DatabaseError(QStringLiteral("数据库连接不是 SQLite 连接"), sql_);
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(handle, text.constData(), static_cast<int>(text.size()), &statement_, nullptr) != SQLITE_OK)
        throwSqliteFailure(handle, sql_);
    for (int i = 0; i < values.size(); ++i)
        if (bindOne(statement_, i + 1, values.at(i)) != SQLITE_OK) {
            const QString message = QString::fromUtf8(sqlite3_errmsg(handle));
            sqlite3_finalize(statement_);
            throw DatabaseError(message, sql_);
        }
}

RowCursor::~RowCursor()
{
    sqlite3_finalize(statement_);
}

bool RowCursor::next()
{
    const int result = sqlite3_step(statement_);
    if (result == SQLITE_ROW)
        return true;
    if (result == SQLITE_DONE)
        return false;
    throwSqliteFailure(sqlite3_db_handle(statement_), sql_);
}

bool RowCursor::isNull(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_NULL;
}

bool RowCursor::isInteger(int column) const
{
    return sqlite3_column_type(statement_, column) == SQLITE_INTEGER;
}

std::int64_t RowCursor::integer(int column) const
{
    return sqlite3_column_int64(statement_, column);
}

QByteArrayView RowCursor::utf8(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, column));
    // The length comes from sqlite3_column_bytes, called after sqlite3_column_text so it counts
    // the UTF-8 form; a NULL column gives a null pointer and 0 bytes, an empty view.
    return QByteArrayView(text, sqlite3_column_bytes(statement_, column));
}

QVariant RowCursor::value(int column) const
{
    switch (sqlite3_column_type(statement_, column)) {
    case SQLITE_INTEGER:
        return QVariant(static_cast<qlonglong>(sqlite3_column_int64(statement_, column)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(statement_, column));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement_, column)),
                                   sqlite3_column_bytes(statement_, column)));
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(utf8(column)));
    default:
        return QVariant();
    }
}

} // namespace casemoor::db
