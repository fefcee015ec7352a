#pragma once
// The sqlite3 handle behind an open QSQLITE connection (nullptr otherwise),
// for what Qt SQL does not offer: collations and running a whole script.
#include "database/database_error.h"

#include <QSqlDatabase>

struct sqlite3;

namespace casemoor {

sqlite3* sqliteHandle(const QSqlDatabase& database);

// The SQLite URI of the file at `path` with the URI parameters `query`
// ("mode=rw"); characters such as '?', '#' and '%' do not end the name early.
QString fileUri(const QString& path, const char* query);

// Throws the error of the handle's last failed call, for `statement`:
// DatabaseBusyError when another program holds the lock.
[[noreturn]] void throwSqliteFailure(sqlite3* handle, const QString& statement);

// Runs every statement of `script`; throws DatabaseError on the first failure.
void runScript(const QSqlDatabase& database, const QByteArray& script);

} // namespace casemoor
