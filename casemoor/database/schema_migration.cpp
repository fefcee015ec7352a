#include "database/schema_migration.h"

#include "database/database.h"
#include "database/transaction.h"

#include <algorithm>

namespace casemoor::db {

namespace {

int storedVersion(QSqlDatabase database)
{
    QSqlQuery q = run(database, QStringLiteral("PRAGMA user_version"));
    return q.next() ? q.value(0).toInt() : 0;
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

void migrateSchema(QSqlDatabase database)
{
    if (storedVersion(database) >= kSchemaVersion)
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
