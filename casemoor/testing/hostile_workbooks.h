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

// A dialog sheet whose WSBOOL follows `leadingRecords` other records,
// named by `sheetRecords` sheet records, then a worksheet (A1 "x").
std::string repeatedDialogSheetXls(std::size_t sheetRecords, std::size_t leadingRecords);

// A sheet of `rows` rows of `cellsPerRow` number cells each, after A1 "x".
std::string manyCellsXlsx(std::size_t rows, std::size_t cellsPerRow);

// A workbook whose A1 is =1+1 with no stored result.
std::string formulaWithoutResultXlsx();

// Writers that cannot calculate, as they store a formula. One that writes
// .xlsx stores 0 as each result and asks for a recalculation on loading
// (`askRecalculationOnLoad`, on the workbook part); one that writes .xls
// stores an empty text.
std::string zeroResultFormulaCell(const std::string& reference, const std::string& formula);
void askRecalculationOnLoad(std::string& workbookXml);
std::string emptyResultFormulaRecord(std::uint16_t row, std::uint16_t column);
// A formula record (row and column from 1) whose stored result is `result`,
// as a spreadsheet program stores a total.
std::string numberResultFormulaRecord(std::uint16_t row, std::uint16_t column, double result);
// A1 is SUM(B1:B2) as each of those writers stores it.
std::string zeroResultFormulaXlsx();
std::string emptyResultFormulaXls();
// A1 holds an error value: `code` ("#DIV/0!") in an .xlsx, the BOOLERR
// error `code` in an .xls.
std::string errorValueXlsx(const std::string& code);
std::string errorValueXls(std::uint8_t code);
// A1 holds the number `value` written as it stands ("1E400").
std::string numberTextXlsx(const std::string& value);
// 54 bytes ending in a zip64 locator and end record: shorter than the zip64
// end record the locator points to.
std::string shortZip64Tail();
// A workbook whose parts lie outside "xl/", found only through the
// package's relationships (A1 "x").
std::string relationshipNamedWorkbookXlsx();

// Files web systems hand out as "Excel": an HTML table, XML Spreadsheet
// 2003 and a binary workbook (.xlsb) package.
std::string htmlTableExcel();
std::string xmlSpreadsheet2003();
std::string binaryWorkbookXlsb();
// A workbook with a second sheet part named `name` (A1 "second").
std::string duplicatePartXlsx(const std::string& name);
// A workbook whose A1 is the inline text "王" + `reference` + "五".
std::string referenceXlsx(const std::string& reference);
// A compound file holding an encrypted package, as password-protected
// .xlsx files are saved.
std::string encryptedXlsx();

} // namespace casemoor::testing
