#include "spreadsheet/workbook_package.h"

#include "spreadsheet/workbook.h"

#include <QFile>
#include <memory>
#include <zip.h>

namespace casemoor {

namespace {

constexpr time_t kEntryTime = 315532800; // 1980-01-01

} // namespace

void writeWorkbookPackage(const QString& path, const WorkbookPackage& parts)
{
    const QString cannotWrite = QStringLiteral("无法保存工作簿 %1").arg(path);
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive)
        throw WorkbookError(cannotWrite);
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
}

} // namespace casemoor
