#pragma once
// Workbook files of each hostile kind the reader must bound or refuse, at a
// size the caller chooses: small in tests, full size in the benchmark.
#include <cstdint>
#include <string>

namespace casemoor::testing {

// One shared string of `textBytes` bytes shown by `cells` cells.
std::string sharedTextXlsx(std::size_t textBytes, std::size_t cells);
std::string sharedTextXls(std::size_t characters, std::size_t cells);
// A shared string table of `count` empty strings (4096-byte sectors, so
// that tens of megabytes need no FAT extension).
std::string emptySharedStringsXls(std::size_t count);
// A zip64 archive whose central directory lists `entries` empty entries.
std::string manyEntriesZip(std::size_t entries);
// A compound file whose directory, mini FAT, mini stream and workbook
// chains all run through the same `sectors` sectors of 1 << `shift` bytes.
std::string sharedChainsXls(std::size_t sectors, unsigned shift);

// A workbook whose A1 is =1+1 with no stored result.
std::string formulaWithoutResultXlsx();
// A workbook with a second sheet part named `name` (A1 "second").
std::string duplicatePartXlsx(const std::string& name);
// A workbook whose A1 is the inline text "王" + `reference` + "五".
std::string referenceXlsx(const std::string& reference);
// A compound file holding an encrypted package, as password-protected
// .xlsx files are saved.
std::string encryptedXlsx();

} // namespace casemoor::testing
