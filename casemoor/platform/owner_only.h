#pragma once
// The database holds the password hash and every report: a database file
// this user owns is made readable by its owner only whenever it is opened,
// also one made before new files were created that way or moved in by hand.
#include <QString>

namespace casemoor {

// Takes group's and others' access away from `path` when this user owns it;
// a missing file or another user's is left as it is. False when the mode
// could not be changed.
bool keepOwnerOnly(const QString& path);

// The database file with its -wal and -shm files.
void keepDatabaseOwnerOnly(const QString& path);

} // namespace casemoor
