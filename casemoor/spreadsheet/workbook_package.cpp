#include "spreadsheet/workbook_package.h"

#include "spreadsheet/workbook.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cstdio>
#include <memory>
#include <zip.h>

namespace casemoor {

namespace {

constexpr time_t kEntryTime = 315532800; // 1980-01-01

// libzip writes an archive under its name plus seven characters and renames
// it at the end, so a final name near the 255-byte limit could not be
// written. The package goes first to a short name of its own in the same
// folder (the rename stays on one file system) and is renamed last.
QString shortSiblingName(const QString& path)
{
    return QFileInfo(path).dir().filePath(
        QStringLiteral(".casemoor-%1.xlsx").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0')));
}

// Opens a new archive under a short name beside `path`; throws when none can be made.
std::pair<zip_t*, QString> openShortSibling(const QString& path, const QString& cannotWrite)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const QString sibling = shortSiblingName(path);
        int error = 0;
        if (zip_t* archive = zip_open(QFile::encodeName(sibling).constData(), ZIP_CREATE | ZIP_EXCL, &error))
            return {archive, sibling};
        if (error != ZIP_ER_EXISTS)
            break;
    }
    throw WorkbookError(cannotWrite);
}

} // namespace

void writeWorkbookPackage(const QString& path, const WorkbookPackage& parts)
{
    const QString cannotWrite = QStringLiteral("无法保存工作簿 %1").arg(path);
    const auto [archive, sibling] = openShortSibling(path, cannotWrite);
    std::unique_ptr<zip_t, decltype(&zip_discard)> guard(archive, zip_discard);
    for (const auto& [name, bytes] : parts) {
        zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
        if (!source)
            throw WorkbookError(cannotWrite);
        const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(source);
            throw WorkbookError(cannotWrite);
        }
        zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), kEntryTime, 0);
    }
    if (zip_close(archive) != 0)
        throw WorkbookError(cannotWrite);
    guard.release();
    // A file replaced keeps its permissions, as when it was rewritten in place.
    if (QFileInfo::exists(path))
        QFile::setPermissions(sibling, QFile::permissions(path));
    if (std::rename(QFile::encodeName(sibling).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(sibling);
        throw WorkbookError(cannotWrite);
    }
}

} // namespace casemoor
