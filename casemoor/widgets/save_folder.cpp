#include "widgets/save_folder.h"

#include "base/file_name_check.h"
#include "base/program_folder.h"
#include "widgets/dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace casemoor {

QString saveFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return programFolder();
}

QString proposedSavePath(const QString& fileName)
{
    return QDir(saveFolder()).filePath(fileName);
}

std::optional<QString> fileNameTooLong(const QString& path)
{
    if (fileNameProblem(QFileInfo(path).fileName()) != FileNameProblem::TooLong)
        return std::nullopt;
    return QStringLiteral("文件名太长，无法保存：文件名最多 %1 字节（约 %2 个汉字），请换一个较短的文件名。")
        .arg(kMaxFileNameBytes)
        .arg(kMaxFileNameBytes / 3);
}

void confirmSaved(const QString& path)
{
    dialogs::information(QStringLiteral("文件已保存：\n%1").arg(QDir::toNativeSeparators(path)));
}

} // namespace casemoor
