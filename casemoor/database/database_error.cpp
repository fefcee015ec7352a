/*
 * Builds the data layer's exceptions, each keeping the driver's message and the failed statement
 * apart while passing their joined text to std::runtime_error; throwIfBusyOrFull maps SQLite's
 * busy and full codes to subclasses with fixed messages.
 */
#include "database/database_error.h"

namespace casemoor {

namespace {
QString joined(const QString& message, const QString& statement)
{
    // An empty statement leaves the message alone, with no trailing newline.
    return statement.isEmpty() ? message : message + QStringLiteral("\n") + statement;
}
} // namespace

DatabaseError::DatabaseError(const QString& message, const QString& statement)
    : std::runtime_error(joined(message, statement).toStdString()),
      message_(message),
      statement_(statement)
{}

DatabaseBusyError::DatabaseBusyError() : DatabaseError(kDatabaseBusyMessage) {}

DatabaseFullError::DatabaseFullError() : DatabaseError(kDatabaseFullMessage) {}

bool isBusyCode(int sqliteResultCode)
{
    constexpr int kSqliteBusy = 5; // SQLITE_BUSY, also under its extended codes
    // Masking keeps only the primary code, so an extended busy code such as 261 gives 261 & 0xff =
    // 5.
    return (sqliteResultCode & 0xff) == kSqliteBusy;
}

void throwIfBusyOrFull(int sqliteResultCode)
{
    if (isBusyCode(sqliteResultCode))
        throw DatabaseBusyError();
    constexpr int kSqliteFull = 13; // SQLITE_FULL: the disk (or the database's size cap) is full
    if ((sqliteResultCode & 0xff) == kSqliteFull)
        throw DatabaseFullError();
}

QString DatabaseError::text() const
{
    return joined(message_, statement_);
}

} // namespace casemoor
