/*
 * Opens an .xlsx workbook held in memory as a zip archive with libzip and inflates its parts, one
 * by name or all at once. Every read goes through inflate, which caps each part and, through
 * inflated_, the total of all parts one package has read.
 */
#include "platform/xlsx_package.h"

#include "platform/workbook.h"
#include "platform/workbook_limits.h"

#include <zip.h>

namespace casemoor {

namespace {

WorkbookError notAZip()
{
    return WorkbookError(QStringLiteral("工作簿不是可读的 .xlsx 压缩包"));
}

zip_t* openBuffer(const std::string& bytes)
{
    zip_error_t error;
    zip_error_init(&error);
    // With freep 0, libzip reads bytes in place and never frees them, so the string must outlive
    // the package.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        throw notAZip();
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    if (!archive) {
        // When the open fails, the source is still this code's to free; when it succeeds, the
        // archive owns the source.
        zip_source_free(source);
        throw notAZip();
    }
    return archive;
}

} // namespace

// zip_discard closes the archive without writing anything back.
XlsxPackage::XlsxPackage(const std::string& bytes) : archive_(openBuffer(bytes), zip_discard) {}

XlsxPackage::~XlsxPackage() = default;

std::string XlsxPackage::inflate(std::uint64_t index, const std::string& name)
{
    const QString partName = QString::fromUtf8(name.c_str());
    zip_file_t* file = zip_fopen_index(archive_.get(), index, 0);
    if (!file)
        throw WorkbookError(QStringLiteral("工作簿部件 %1 无法解压").arg(partName));
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> guard(file, zip_fclose);
    std::string data;
    char buffer[1 << 16];
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0)
            throw WorkbookError(QStringLiteral("工作簿部件 %1 无法解压").arg(partName));
        if (n == 0)
            break;
        inflated_ += n;
        // The check runs before the append, so one part's data never grows past kPartBytes.
        if (static_cast<std::int64_t>(data.size()) + n > workbook_limits::kPartBytes)
            throw WorkbookError(
                QStringLiteral("工作簿部件 %1 解压后超过 %2 MB").arg(partName).arg(workbook_limits::kPartBytes >> 20));
        if (inflated_ > workbook_limits::kTotalBytes)
            throw WorkbookError(QStringLiteral("工作簿解压后超过 %1 MB").arg(workbook_limits::kTotalBytes >> 20));
        data.append(buffer, static_cast<std::size_t>(n));
    }
    return data;
}

std::optional<std::string> XlsxPackage::part(const std::string& name)
{
    // Names are matched without letter case. A missing part gives nullopt, while a part that
    // cannot be inflated throws.
    const zip_int64_t index = zip_name_locate(archive_.get(), name.c_str(), ZIP_FL_NOCASE);
    if (index < 0)
        return std::nullopt;
    return inflate(static_cast<std::uint64_t>(index), name);
}

WorkbookPackage XlsxPackage::allParts()
{
    WorkbookPackage parts;
    const zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive_.get(), static_cast<std::uint64_t>(i), 0);
        // Entries are taken in archive order, and an entry with no name is treated as an
        // unreadable archive.
        if (!name)
            throw notAZip();
        parts.emplace_back(name, inflate(static_cast<std::uint64_t>(i), name));
    }
    return parts;
}

} // namespace casemoor
