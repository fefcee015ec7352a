#pragma once
// The sqlite3 handle behind an open QSQLITE connection (nullptr otherwise),
// for what Qt SQL does not offer: collations and running a whole script.
#include <QSqlDatabase>

struct sqlite3;

namespace casemoor {

sqlite3* sqliteHandle(const QSqlDatabase& database);

// Runs every statement of `script`; throws DatabaseError on the first failure.
void runScript(const QSqlDatabase& database, const QByteArray& script);

}  // namespace casemoor
