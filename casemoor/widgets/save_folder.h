#pragma once
// Where save dialogs start, a chosen name the file system cannot hold, and
// the note that a file was saved.
#include <QString>

#include <optional>

namespace casemoor {

// The user's documents folder when it exists, else the program's folder.
QString saveFolder();

// `fileName` in that folder: what a save dialog proposes.
QString proposedSavePath(const QString& fileName);

// The message for a chosen path whose file name is longer than the file
// system allows, else nullopt: how many Chinese characters fit beside the
// name's extension (".pdf" leaves room for 83). Asked before writing: the
// write would fail without saying why.
std::optional<QString> fileNameTooLong(const QString& path);

// Tells the user where a completed save put the file.
void confirmSaved(const QString& path);

} // namespace casemoor
