#pragma once
// Where the user saves a new workbook: the save dialog proposes a path, and
// ".xlsx" is added when the chosen name lacks it. Cancelling saves nothing.

#include <QString>
#include <optional>

namespace casemoor::reports {

// `fileName` in the folder save dialogs start in (saveFolder()).
QString proposedWorkbookPath(const QString& fileName);

// nullopt when the user cancelled.
std::optional<QString> askWorkbookPath(const QString& caption, const QString& proposedPath);

} // namespace casemoor::reports
