#pragma once
// The sqlite3 handle behind an open QSQLITE connection (nullptr otherwise),
// for what Qt SQL does not offer: collations and running a whole script.
#include "database/database_error.h"

#include <QSqlDatabase>

struct sqlite3;

namespace casemoor {

sqlite3* sqliteHandle(const QSqlDatabase& database);

// Throws the error of the handle's last failed call, for `statement`:
// DatabaseBusyError when another program holds the lock.
[[noreturn]] void throwSqliteFailure(sqlite3* handle, const QString& statement);

// Runs every statement of `script`; throws DatabaseError on the first failure.
void runScript(const QSqlDatabase& database, const QByteArray& script);

} // namespace casemoor
