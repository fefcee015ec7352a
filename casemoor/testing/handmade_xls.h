#pragma once
// Legacy .xls files written record by record for reader tests: BIFF8
// records, a one-sheet workbook stream, and the compound file around
// streams, so that a test can make tables and chains no real program writes.
#include <cstdint>
#include <string>
#include <vector>

namespace casemoor::testing {

std::string biffRecord(std::uint16_t type, const std::string& data);
// `data` as a record of `type` followed by CONTINUE records, split where
// real files split them (8,224 bytes each).
std::string biffContinued(std::uint16_t type, const std::string& data);
// A shared string table's record data (counts, then each string of one-byte
// characters); the strings cross into continuations only between strings.
std::string sstRecords(const std::vector<std::string>& strings);
// A LABELSST cell (row and column from 1) showing shared string `index`.
std::string labelSst(std::uint16_t row, std::uint16_t column, std::uint32_t index);
// A LABEL cell (row and column from 1) holding `text` in two-byte characters.
std::string labelRecord(std::uint16_t row, std::uint16_t column, const std::u16string& text);
// A NUMBER cell holding `value`, whatever its bits (an infinity, NaN).
std::string numberRecord(std::uint16_t row, std::uint16_t column, double value);
// A BOOLERR cell holding the error of `code` (0x07 "#DIV/0!", 0x17 "#REF!",
// 0x2A "#N/A").
std::string errorRecord(std::uint16_t row, std::uint16_t column, std::uint8_t code);
// A WSBOOL record of `flags` (0x0010 marks a dialog sheet).
std::string wsBoolRecord(std::uint16_t flags);

// A sheet of a handmade workbook: its BOUNDSHEET type (0 a worksheet or
// dialog sheet, 1 a macro sheet, 2 a chart), the records between its BOF
// and EOF, and how many BOUNDSHEET records name it (more than one only in a
// hostile file).
struct BiffSheet {
    std::uint8_t type = 0;
    std::string records;
    std::size_t named = 1;
};
// A workbook stream: BOF, `globals`, a BOUNDSHEET per sheet in tab order,
// EOF, then each sheet's BOF, records and EOF in that order.
std::string biffWorkbookOfSheets(const std::string& globals, const std::vector<BiffSheet>& sheets);
// The same of one worksheet holding `sheet`.
std::string biffWorkbook(const std::string& globals, const std::string& sheet);

struct CompoundStream {
    std::u16string name;
    std::string data;
};

// Sectors of 1 << `sectorShift` bytes, every stream in regular sectors (the
// mini stream cut-off at 0) in the order given, after the FAT and the
// directory; each chain runs through consecutive sectors.
std::string handmadeCompoundFile(const std::vector<CompoundStream>& streams, unsigned sectorShift = 9);

// Header fields that tests rewrite.
inline constexpr std::size_t kDirectoryStartField = 48;
inline constexpr std::size_t kMiniCutoffField = 56;
inline constexpr std::size_t kMiniFatStartField = 60;
void put32At(std::string& out, std::size_t at, std::uint32_t value);
std::uint32_t get32At(const std::string& in, std::size_t at);

} // namespace casemoor::testing
