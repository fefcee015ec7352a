#pragma once
// Shows a folder in the desktop's file manager (xdg-open, started with an
// argument vector, never through a shell). One window per call.
#include <QString>

namespace casemoor {

// False when the file manager could not be started.
bool openFolder(const QString& path);

}  // namespace casemoor
