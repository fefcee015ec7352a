#pragma once
// What a test compares of a file the program must leave as it was.
#include <QByteArray>
#include <QString>
#include <sys/types.h>

namespace casemoor::db::testing {

// The permission bits; 0 when the file cannot be looked at.
mode_t modeOf(const QString& path);
// The whole file; empty when it cannot be read.
QByteArray fileBytes(const QString& path);

} // namespace casemoor::db::testing
