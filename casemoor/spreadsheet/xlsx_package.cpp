/*
 * Opens an .xlsx zip held in memory with libzip and inflates its parts on request. openBuffer
 * checks the entry counts that the end-of-directory records declare before libzip parses them, and
 * refuses entry names that collide when case is ignored. XlsxPackage then owns the archive. Its
 * inflate streams a part in 64 KB chunks and adds every byte to inflated_. That running total is
 * shared by part, xmlPart and allParts, so the whole-package cap covers every read made over the
 * package's life.
 */
#include "spreadsheet/xlsx_package.h"

#include "spreadsheet/workbook.h"
#include "spreadsheet/workbook_limits.h"
#include "spreadsheet/xml_encoding.h"

#include <zip.h>

#include <algorithm>
#include <string_view>
#include <unordered_set>

namespace casemoor {

namespace {

WorkbookError notAZip()
{
    return WorkbookError(QStringLiteral("工作簿不是可读的 .xlsx 压缩包"));
}

// Reads `width` bytes at `at` as an unsigned little-endian integer, the last byte first: bytes 01
// 02 give 0x0201. Nothing is bounds-checked here, so the caller must keep the range inside `b`.
std::uint64_t littleEndian(std::string_view b, std::size_t at, std::size_t width)
{
    std::uint64_t v = 0;
    for (std::size_t i = width; i > 0; --i)
        v = v << 8 | static_cast<unsigned char>(b[at + i - 1]);
    return v;
}

// The most entries any end-of-directory record near the end of the file
// declares (the zip64 one included). The archive library tries every such
// record it finds in the last 64 KB and allocates what each one declares, so
// each is checked before the library sees the file.
std::uint64_t declaredEntries(std::string_view zip)
{
    // 22, 20 and 56 are the fixed sizes of the end record, the zip64 locator and the zip64 end
    // record. The window covers an end record behind the longest comment, plus a locator before
    // it.
    constexpr std::size_t kEnd = 22, kLocator = 20, kEnd64 = 56;
    constexpr std::size_t kWindow = 0xFFFF + kEnd + kLocator;
    std::uint64_t most = 0;
    // In a file shorter than the window, the whole file is searched.
    const std::size_t from = zip.size() > kWindow ? zip.size() - kWindow : 0;
    // A signature too near the end to hold a 22-byte record stops the loop; any later match would
    // lie even nearer the end.
    for (std::size_t at = zip.find("PK\x05\x06", from); at != std::string_view::npos && at + kEnd <= zip.size();
         at = zip.find("PK\x05\x06", at + 1)) {
        // Offsets 8 and 10 hold the entries on this disk and the total entries. Both are weighed,
        // so either one declaring too many is caught.
        most = std::max({most, littleEndian(zip, at + 8, 2), littleEndian(zip, at + 10, 2)});
        // Only an end record with a zip64 locator directly before it can declare more through a
        // zip64 record.
        if (at < kLocator || zip.substr(at - kLocator, 4) != "PK\x06\x07")
            continue;
        // The locator's offset 8 holds the zip64 end record's position from the start of the file.
        // That record's counts at offsets 24 and 32 are read only when all 56 bytes of it fit in
        // the file.
        const std::uint64_t end64 = littleEndian(zip, at - kLocator + 8, 8);
        // A file shorter than that record has no room for it.
        if (zip.size() >= kEnd64 && end64 <= zip.size() - kEnd64 && zip.substr(end64, 4) == "PK\x06\x06")
            most = std::max({most, littleEndian(zip, end64 + 24, 8), littleEndian(zip, end64 + 32, 8)});
    }
    return most;
}

// Part names are compared without letter case, so two entries that differ
// only in case would be one part read from whichever entry comes first.
void refuseDuplicateNames(zip_t* archive)
{
    std::unordered_set<std::string> names;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        // An entry whose name libzip cannot return makes the whole archive unreadable.
        const char* name = zip_get_name(archive, static_cast<std::uint64_t>(i), 0);
        if (!name)
            throw notAZip();
        // Only A to Z are folded. "Sheet1.XML" and "sheet1.xml" collide, but names that differ in
        // the case of other letters stay apart.
        std::string folded = name;
        std::transform(folded.begin(), folded.end(), folded.begin(),
                       [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
        if (!names.insert(std::move(folded)).second)
            throw WorkbookError(
                QStringLiteral("工作簿压缩包已损坏（部件 %1 出现了两次）").arg(QString::fromUtf8(name)));
    }
}

WorkbookError partTooLarge(const std::string& name)
{
    return WorkbookError(QStringLiteral("工作簿部件 %1 解压后超过 %2 MB")
                             .arg(QString::fromUtf8(name.c_str()))
                             .arg(workbook_limits::kPartBytes >> 20));
}

WorkbookError packageTooLarge()
{
    return WorkbookError(QStringLiteral("工作簿解压后超过 %1 MB").arg(workbook_limits::kTotalBytes >> 20));
}

zip_t* openBuffer(const std::string& bytes)
{
    // This check must come before zip_open_from_source, which is the call that reads those
    // records.
    if (declaredEntries(bytes) > workbook_limits::kZipEntries)
        throw WorkbookError(QStringLiteral("工作簿压缩包的部件超过 %1 个").arg(workbook_limits::kZipEntries));
    zip_error_t error;
    zip_error_init(&error);
    // freep 0 leaves the buffer with the caller.
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    if (!source) {
        zip_error_fini(&error);
        throw notAZip();
    }
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    zip_error_fini(&error);
    // On failure the archive has not taken the source, so the source is freed here. After success,
    // zip_discard frees both.
    if (!archive) {
        zip_source_free(source);
        throw notAZip();
    }
    // The unique_ptr that will own the archive does not exist yet, so a duplicate name must
    // discard the archive here before rethrowing.
    try {
        refuseDuplicateNames(archive);
    } catch (...) {
        zip_discard(archive);
        throw;
    }
    return archive;
}

} // namespace

// zip_discard closes the read-only archive without writing anything back.
XlsxPackage::XlsxPackage(const std::string& bytes) : archive_(openBuffer(bytes), zip_discard) {}

XlsxPackage::~XlsxPackage() = default;

std::string XlsxPackage::inflate(std::uint64_t index, const std::string& name)
{
    const QString partName = QString::fromUtf8(name.c_str());
    zip_file_t* file = zip_fopen_index(archive_.get(), index, 0);
    if (!file)
        throw WorkbookError(QStringLiteral("工作簿部件 %1 无法解压").arg(partName));
    // The guard closes the entry on every exit, including each throw below.
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t*)> guard(file, zip_fclose);
    std::string data;
    char buffer[1 << 16];
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer, sizeof buffer);
        if (n < 0)
            throw WorkbookError(QStringLiteral("工作簿部件 %1 无法解压").arg(partName));
        if (n == 0)
            break;
        // inflated_ grows before the caps are checked, so a refused part still counts. The
        // per-part check runs before the append, so `data` never goes past the cap. For example,
        // with 10 bytes of room left, a 20-byte chunk is refused whole.
        inflated_ += n;
        if (static_cast<std::int64_t>(data.size()) + n > workbook_limits::kPartBytes)
            throw partTooLarge(name);
        if (inflated_ > workbook_limits::kTotalBytes)
            throw packageTooLarge();
        data.append(buffer, static_cast<std::size_t>(n));
    }
    return data;
}

std::optional<std::string> XlsxPackage::part(const std::string& name)
{
    // Found case-insensitively, like refuseDuplicateNames, so a name cannot match two entries.
    const zip_int64_t index = zip_name_locate(archive_.get(), name.c_str(), ZIP_FL_NOCASE);
    if (index < 0)
        return std::nullopt;
    return inflate(static_cast<std::uint64_t>(index), name);
}

std::optional<std::string> XlsxPackage::xmlPart(const std::string& name)
{
    auto bytes = part(name);
    if (!bytes)
        return std::nullopt;
    // The inflated size is kept so that only the growth from recoding is charged below; a shorter
    // result leaves the total as inflation counted it.
    const std::size_t inflated = bytes->size();
    auto text = xlsx::xmlAsUtf8(std::move(*bytes), name, workbook_limits::kPartBytes);
    // An empty result is taken as the recoded text passing the per-part cap.
    if (!text)
        throw partTooLarge(name);
    if (text->size() > inflated) {
        inflated_ += static_cast<std::int64_t>(text->size() - inflated);
        if (inflated_ > workbook_limits::kTotalBytes)
            throw packageTooLarge();
    }
    return text;
}

bool XlsxPackage::has(const std::string& name) const
{
    return zip_name_locate(archive_.get(), name.c_str(), ZIP_FL_NOCASE) >= 0;
}

WorkbookPackage XlsxPackage::allParts()
{
    WorkbookPackage parts;
    // Entries are read by index in archive order. Each one adds to the same running total as part
    // and xmlPart.
    const zip_int64_t count = zip_get_num_entries(archive_.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive_.get(), static_cast<std::uint64_t>(i), 0);
        if (!name)
            throw notAZip();
        parts.emplace_back(name, inflate(static_cast<std::uint64_t>(i), name));
    }
    return parts;
}

} // namespace casemoor
