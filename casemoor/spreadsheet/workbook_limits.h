#pragma once
// Caps of reading a workbook file, far above any real report form (a few
// hundred kilobytes, under a hundred rows) and low enough that a hostile file
// is refused quickly and in bounded memory. Each is checked against the
// bytes actually read, inflated and parsed, never against sizes the file
// declares.
#include <cstdint>

namespace casemoor::workbook_limits {

inline constexpr std::int64_t kFileBytes = 64ll << 20;     // the file on disk
inline constexpr std::int64_t kPartBytes = 32ll << 20;     // one inflated package part
inline constexpr std::int64_t kTotalBytes = 64ll << 20;    // all inflated parts together
inline constexpr std::int64_t kCellTextBytes = 16ll << 20; // text of all cells, shared text once per cell
inline constexpr std::uint32_t kZipEntries = 10'000;       // entries the zip directory lists
inline constexpr std::uint32_t kRows = 1'048'576;          // row records of the sheet, as many as it has rows
inline constexpr std::uint32_t kCells = 500'000;           // non-empty cells of the sheet
inline constexpr std::uint32_t kNodes = 1'000'000;         // XML elements and attributes of one part (of one
                                                           // slice of the sheet and the shared strings),
                                                           // and entries of one .xls table
inline constexpr std::uint32_t kMaxRow = 1'048'576;        // highest row a spreadsheet has
inline constexpr std::uint32_t kMaxColumn = 16'384;        // highest column ("XFD")

} // namespace casemoor::workbook_limits
