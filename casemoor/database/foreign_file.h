#pragma once
// A file at the database's path that holds no Casemoor database: an Access
// database under the same file name, a file cut to 0 bytes by an interrupted
// copy or a full disk, a file that is no SQLite database, or another
// program's SQLite database. Each is refused naming the file, before SQLite
// or the program changes anything about it (its bytes, its mode, its journal
// mode, log files beside it): the user may still need it as it is.
#include <QSqlDatabase>
#include <QString>

namespace casemoor::db {

// The program's own tables; every schema version has them all.
inline constexpr const char* kOwnTables[] = {"userright", "lowers",          "lowerapper",
                                             "xzqu",      "reconsidertable", "telltable"};

// Throws DatabaseError when the file is an Access database.
void refuseAccessDatabase(const QString& path);

// Throws DatabaseError when the file, read as it stands, is empty, no
// SQLite database or without the program's tables (asked after the Access
// and newer-schema checks, which name the file's kind more closely). A file whose write-ahead
// log or rollback journal beside it holds data cannot be judged from the
// file alone and passes here: refuseOtherTables() judges it once open.
void refuseForeignFile(const QString& path);

// Throws DatabaseError when the open database has tables but not the
// program's; a database with no table at all is one being made.
void refuseOtherTables(QSqlDatabase database, const QString& path);

} // namespace casemoor::db
