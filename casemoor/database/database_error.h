#pragma once
// The one exception type of the data layer. It carries the driver's message and
// the statement that failed; the handler boundary (handler_guard.h) shows it in
// the error box and the handler that ran the statement stops there.
#include <QString>
#include <stdexcept>

namespace casemoor {

class DatabaseError : public std::runtime_error {
public:
    DatabaseError(const QString& message, const QString& statement = {});

    const QString& message() const { return message_; }
    const QString& statement() const { return statement_; }
    // The text shown to the user: the message, then the statement if any.
    QString text() const;

private:
    QString message_;
    QString statement_;
};

// Another program holds the database's write lock beyond the connection's
// busy timeout; the statement wrote nothing. Shown without the statement.
class DatabaseBusyError : public DatabaseError {
public:
    DatabaseBusyError();
};

inline const QString kDatabaseBusyMessage = QStringLiteral("另一个程序正在使用数据库，请稍后再试。");

// The disk holding the database is full; the transaction wrote nothing.
// Shown without the driver's English text and the statement.
class DatabaseFullError : public DatabaseError {
public:
    DatabaseFullError();
};

inline const QString kDatabaseFullMessage = QStringLiteral("磁盘空间已满，数据库无法写入。请腾出磁盘空间后再试。");

// SQLite's primary result code for a lock held by another connection.
bool isBusyCode(int sqliteResultCode);

// Throws the error of the code's kind for the busy and full codes; returns
// for any other code.
void throwIfBusyOrFull(int sqliteResultCode);

} // namespace casemoor
