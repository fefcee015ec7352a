#pragma once
// Brings a database file made by an earlier casemoor-initdb up to the current
// schema when it is opened. Version 1 declared the program's own collation
// "pinyin" on columns, so tools without it could not even check the file;
// version 2 keeps it out of the stored schema and names it where a statement
// sorts. The affected tables are rebuilt with their rows and indexes in one
// write transaction; a failure leaves the file as it was and throws
// DatabaseError.
#include <QSqlDatabase>

namespace casemoor::db {

inline constexpr int kSchemaVersion = 2;

void migrateSchema(QSqlDatabase database);

} // namespace casemoor::db
