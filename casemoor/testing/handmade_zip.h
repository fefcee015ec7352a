#pragma once
// Zip files written byte by byte for reader tests, so that an entry can
// declare sizes other than its real ones, as a hostile file would.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace casemoor::testing {

struct ZipEntry {
    std::string name;
    std::string data;
    bool deflate = true;
    std::optional<std::uint32_t> declaredSize = std::nullopt; // the uncompressed size claimed
};

std::string handmadeZip(const std::vector<ZipEntry>& entries);

// The parts of a one-sheet workbook around `sheetData` (the rows), with
// shared strings and styles when given.
std::vector<ZipEntry> workbookParts(const std::string& sheetData, const std::string& sharedStrings = {},
                                    const std::string& styles = {});

// `utf8` in UTF-16 bytes, after a byte-order mark unless `mark` is false:
// a part as some writers store it.
std::string utf16Bytes(const std::string& utf8, bool littleEndian, bool mark = true);

} // namespace casemoor::testing
