#pragma once
// Brings a database file made by an earlier casemoor-initdb up to the current
// schema when it is opened: the steps of schema_steps.h from the file's
// version (PRAGMA user_version) on, in one write transaction; a failure
// leaves the file as it was and throws DatabaseError. A file of a newer
// schema than this build's is refused: this build would run its statements
// on tables it does not know.
#include "database/schema_steps.h"

#include <QSqlDatabase>
#include <QString>

namespace casemoor::db {

void migrateSchema(QSqlDatabase database);

// Throws DatabaseError naming both versions when the SQLite file at `path`
// records a newer schema; read from the file's header, so a refused file
// is left as it was, its mode included.
void refuseNewerSchema(const QString& path);

// Marks the file as having the current schema; casemoor-initdb calls it on a
// new file.
void stampSchemaVersion(QSqlDatabase database);

} // namespace casemoor::db
