/*
 * The constructor issues BEGIN IMMEDIATE through run(), and open_ decides whether the destructor
 * still has to roll back.
 */
#include "database/transaction.h"

#include "database/database.h"

namespace casemoor::db {

Transaction::Transaction() : Transaction(connection()) {}

Transaction::Transaction(QSqlDatabase database) : database_(std::move(database))
{
    run(database_, QStringLiteral("BEGIN IMMEDIATE"));
    open_ = true;
}

Transaction::~Transaction()
{
    if (open_)
        QSqlQuery(database_).exec(QStringLiteral("ROLLBACK"));
}

void Transaction::commit()
{
    if (!open_)
        return;
    run(database_, QStringLiteral("COMMIT"));
    // Cleared only after COMMIT returned, so a failed commit still leaves the destructor to roll
    // back.
    open_ = false;
}

} // namespace casemoor::db
