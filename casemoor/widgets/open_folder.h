#pragma once
// Shows a folder in the desktop's file manager (xdg-open, started with an
// argument vector, never through a shell). One window per call.
#include <QString>
#include <functional>

namespace casemoor {

// Starts the opener on `path` and returns at once. When it cannot be started,
// or ends reporting a failure (no file manager installed), `failed` runs
// later on the GUI thread.
void openFolder(const QString& path, std::function<void()> failed);

// Seam for tests: the opener program, "xdg-open" unless changed.
void setFolderOpener(const QString& program);

} // namespace casemoor
