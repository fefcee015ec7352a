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

} // namespace casemoor::testing
