#pragma once
// Where the user saves a new workbook: the save dialog proposes a path, and
// ".xlsx" is added when the chosen name lacks it. Cancelling saves nothing.

#include <QString>
#include <optional>

namespace casemoor {
class Workbook;
}

namespace casemoor::reports {

// `fileName` in the folder save dialogs start in (saveFolder()).
QString proposedWorkbookPath(const QString& fileName);

// nullopt when the user cancelled.
std::optional<QString> askWorkbookPath(const QString& caption, const QString& proposedPath);

// The output windows' save: asks under "另存报表文件", saves `book` there and
// tells where; a name too long for the file system is told and nothing is
// written. Throws WorkbookError when the file cannot be written.
void saveReportWorkbookAs(const Workbook& book, const QString& proposedPath);

} // namespace casemoor::reports
