/*
 * Begins a transaction at construction and throws DatabaseError if BEGIN fails. commit() ends it,
 * and the destructor rolls back anything that was not committed.
 */
#include "platform/transaction.h"

#include "platform/database.h"

#include <QSqlError>

namespace casemoor::db {

Transaction::Transaction() : Transaction(connection()) {}

Transaction::Transaction(QSqlDatabase database) : database_(std::move(database))
{
    if (!database_.transaction())
        throw DatabaseError(database_.lastError().text(), QStringLiteral("BEGIN"));
    open_ = true;
}

Transaction::~Transaction()
{
    if (open_)
        database_.rollback();
}

void Transaction::commit()
{
    if (!open_)
        return;
    // A failed COMMIT throws and leaves open_ set, so the destructor still rolls back.
    if (!database_.commit())
        throw DatabaseError(database_.lastError().text(), QStringLiteral("COMMIT"));
    open_ = false;
}

}  // namespace casemoor::db
