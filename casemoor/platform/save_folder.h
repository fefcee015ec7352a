#pragma once
// Where save dialogs start, and the note that a file was saved.
#include <QString>

namespace casemoor {

// The user's documents folder when it exists, else the program's folder.
QString saveFolder();

// `fileName` in that folder: what a save dialog proposes.
QString proposedSavePath(const QString& fileName);

// Tells the user where a completed save put the file.
void confirmSaved(const QString& path);

} // namespace casemoor
