/*
 * Picks the folder that save dialogs open in, checks a chosen file name against the byte limit
 * before writing, and tells the user where a file was saved.
 */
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
    // An empty path means Qt knows no documents location; a path that is not a folder also falls
    // back.
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return programFolder();
}

QString proposedSavePath(const QString& fileName)
{
    return QDir(saveFolder()).filePath(fileName);
}

namespace {

// A Chinese character takes three bytes in UTF-8, as in the file name.
constexpr int kBytesPerHanzi = 3;
// Longer than any extension a save adds: such a tail is part of the name.
constexpr qsizetype kLongestExtension = 8;

} // namespace

std::optional<QString> fileNameTooLong(const QString& path)
{
    const QFileInfo file(path);
    // Any other check result, including other problems with the name, gives nullopt here.
    if (fileNameProblem(file.fileName()) != FileNameProblem::TooLong)
        return std::nullopt;
    const QString suffix = file.suffix();
    // A missing suffix, or one longer than 8 characters, counts as part of the name, so the
    // message quotes the whole limit.
    if (suffix.isEmpty() || suffix.size() > kLongestExtension)
        return QStringLiteral("文件名太长，无法保存：文件名最多 %1 字节（最多 %2 个汉字），请换一个较短的文件名。")
            .arg(kMaxFileNameBytes)
            .arg(kMaxFileNameBytes / kBytesPerHanzi);
    const QString extension = u'.' + suffix;
    // Bytes are counted in UTF-8: for ".pdf" this is 4, and the room divided by 3 rounds down to
    // whole Chinese characters.
    const auto room = static_cast<int>(kMaxFileNameBytes - extension.toUtf8().size());
    return QStringLiteral(
               "文件名太长，无法保存：文件名最多 %1 字节，除扩展名“%2”外最多 %3 个汉字，请换一个较短的文件名。")
        .arg(kMaxFileNameBytes)
        .arg(extension)
        .arg(room / kBytesPerHanzi);
}

void confirmSaved(const QString& path)
{
    // Native separators show the path as the platform writes it.
    dialogs::information(QStringLiteral("文件已保存：\n%1").arg(QDir::toNativeSeparators(path)));
}

} // namespace casemoor
