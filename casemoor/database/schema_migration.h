#pragma once
// Brings a database file made by an earlier casemoor-initdb up to the current
// schema when it is opened: the steps of schema_steps.h from the file's
// version (PRAGMA user_version) on, in one write transaction; a failure
// leaves the file as it was and throws DatabaseError.
#include "database/schema_steps.h"

#include <QSqlDatabase>

namespace casemoor::db {

void migrateSchema(QSqlDatabase database);

// Marks the file as having the current schema; casemoor-initdb calls it on a
// new file.
void stampSchemaVersion(QSqlDatabase database);

} // namespace casemoor::db
