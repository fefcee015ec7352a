/*
 * Picks the folder save dialogs start in, builds the path they propose there, and tells the user
 * where a finished save went. saveFolder is worked out again on each call, so every proposal
 * follows the current documents location.
 */
#include "platform/save_folder.h"

#include "platform/dialogs.h"
#include "platform/program_folder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace casemoor {

QString saveFolder()
{
    // writableLocation can be empty or name a folder that does not exist yet, and either case
    // falls back to the program's folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return programFolder();
}

QString proposedSavePath(const QString& fileName)
{
    return QDir(saveFolder()).filePath(fileName);
}

void confirmSaved(const QString& path)
{
    // Native separators make the path read as the platform writes it, for example with backslashes
    // on Windows.
    dialogs::information(QStringLiteral("文件已保存：\n%1").arg(QDir::toNativeSeparators(path)));
}

} // namespace casemoor
