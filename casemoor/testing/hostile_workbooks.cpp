/*
 * Builds hostile and unusual workbooks for reader tests from the handmade zip and .xls builders.
 * The .xlsx cases go through workbookParts and handmadeZip. The .xls cases go through the BIFF
 * record helpers, biffWorkbook and handmadeCompoundFile. Some files are written wholly byte by
 * byte: manyEntriesZip, shortZip64Tail, the HTML table and the XML spreadsheet. Others edit a file
 * after building it: sharedChainsXls rewrites header and directory fields, and
 * relationshipNamedWorkbookXlsx renames parts.
 */
#include "testing/hostile_workbooks.h"

#include "testing/handmade_xls.h"
#include "testing/handmade_zip.h"
#include "testing/little_endian.h"

#include <bit>
#include <vector>

namespace casemoor::testing {

namespace {

// `text` goes into the XML unescaped, so it must already be valid element content.
std::string inlineA1(const std::string& text)
{
    return "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + text + "</t></is></c></row>";
}

} // namespace

std::string sharedTextXlsx(std::size_t textBytes, std::size_t cells)
{
    std::string rows;
    constexpr std::size_t kPerRow = 10'000;
    // Cells go in rows of 10,000 with no r attributes, each showing shared string 0; 25,000 cells
    // give rows of 10,000, 10,000 and 5,000.
    for (std::size_t done = 0; done < cells; done += kPerRow) {
        rows += "<row>";
        for (std::size_t i = done; i < cells && i < done + kPerRow; ++i)
            rows += "<c t=\"s\"><v>0</v></c>";
        rows += "</row>";
    }
    return handmadeZip(workbookParts(rows, "<si><t>" + std::string(textBytes, 'a') + "</t></si>"));
}

std::string sharedTextXls(std::size_t characters, std::size_t cells)
{
    std::string sheet;
    for (std::size_t i = 0; i < cells; ++i)
        sheet += labelSst(static_cast<std::uint16_t>(1 + i / 200), static_cast<std::uint16_t>(1 + i % 200), 0);
    return handmadeCompoundFile({{u"Workbook", biffWorkbook(sstRecords({std::string(characters, 'a')}), sheet)}});
}

std::string emptySharedStringsXls(std::size_t count)
{
    std::string data;
    // The count is written twice as 4-byte values, then 3 bytes per string; a count of 2 gives 4 +
    // 4 + 6 = 14 bytes of table data before biffContinued splits it.
    putLittleEndian(data, count, 4);
    putLittleEndian(data, count, 4);
    data.append(3 * count, '\0'); // each: no characters, one-byte flags
    // A shift of 12 makes 4096-byte sectors.
    return handmadeCompoundFile({{u"Workbook", biffWorkbook(biffContinued(0x00FC, data), {})}}, 12);
}

std::string repeatedDialogSheetXls(std::size_t sheetRecords, std::size_t leadingRecords)
{
    std::string leading;
    // The leading records delay the WSBOOL record, so the dialog-sheet flag appears only after
    // `leadingRecords` records.
    for (std::size_t i = 0; i < leadingRecords; ++i)
        leading += biffRecord(0x0055, std::string("\x08\x00", 2)); // the default column width
    return handmadeCompoundFile(
        {{u"Workbook",
          biffWorkbookOfSheets({}, {{0, leading + wsBoolRecord(0x0010), sheetRecords}, {0, labelRecord(1, 1, u"x")}})}},
        12);
}

std::string manyEntriesZip(std::size_t entries)
{
    std::string directory;
    for (std::size_t i = 0; i < entries; ++i) {
        std::string name = "x";
        // Names are "x" followed by the base-36 digits of i, lowest digit first, and at least one
        // digit; 0 gives "x0", 36 gives "x01" and 37 gives "x11". Distinct i therefore give
        // distinct names.
        for (std::size_t n = i; n > 0 || name.size() < 2; n /= 36)
            name += "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36];
        putLittleEndian(directory, 0x02014b50, 4);
        putLittleEndian(directory, 20, 2);
        putLittleEndian(directory, 20, 2);
        putLittleEndian(directory, 0, 2 + 2 + 4 + 4 + 4 + 4 + 4); // flags, method, time and date, CRC, sizes
        putLittleEndian(directory, name.size(), 2);
        putLittleEndian(directory, 0, 2 + 2 + 2 + 2 + 4 + 4); // extra, comment, disk, attributes, offset
        directory += name;
    }
    // The archive holds only the central directory and its end records; no entry has a local
    // header or data, and every entry's offset is 0.
    std::string out = directory;
    const std::uint64_t end64 = out.size();
    putLittleEndian(out, 0x06064b50, 4);
    // 44 is the zip64 end record's length after its signature and length field.
    putLittleEndian(out, 44, 8);
    putLittleEndian(out, 45, 2);
    putLittleEndian(out, 45, 2);
    putLittleEndian(out, 0, 8);
    putLittleEndian(out, entries, 8);
    putLittleEndian(out, entries, 8);
    putLittleEndian(out, directory.size(), 8);
    putLittleEndian(out, 0, 8);
    // The locator names disk 0, gives the zip64 end record's offset and declares 1 disk in all.
    putLittleEndian(out, 0x07064b50, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, end64, 8);
    putLittleEndian(out, 1, 4);
    putLittleEndian(out, 0x06054b50, 4);
    putLittleEndian(out, 0, 4);
    // The all-ones counts, size and offset in the classic end record send a reader to the zip64
    // values.
    putLittleEndian(out, 0xFFFF, 2);
    putLittleEndian(out, 0xFFFF, 2);
    putLittleEndian(out, 0xFFFFFFFF, 4);
    putLittleEndian(out, 0xFFFFFFFF, 4);
    putLittleEndian(out, 0, 2);
    return out;
}

std::string sharedChainsXls(std::size_t sectors, unsigned shift)
{
    // One stream of `sectors` zero-filled sectors, which handmadeCompoundFile lays out as one run
    // of consecutive sectors.
    std::string file = handmadeCompoundFile({{u"Workbook", std::string(sectors << shift, '\0')}}, shift);
    const std::size_t size = std::size_t{1} << shift;
    // Sector n starts after one sector's worth of header; with a shift of 9, sector 3 starts at (3
    // + 1) * 512 = 2048.
    const auto at = [&](std::uint32_t sector) { return (std::size_t{sector} + 1) * size; };
    const std::size_t directory = at(get32At(file, kDirectoryStartField));
    // The workbook stream's start sector, read from field 116 of the second 128-byte directory
    // entry.
    const std::uint32_t workbook = get32At(file, directory + 128 + 116);
    // The stream's first sector repeats the directory, its root pointing
    // the mini stream at the stream and its workbook entry into the mini
    // stream; the header points the directory and the mini FAT there too.
    file.replace(at(workbook), 256, file.substr(directory, 256));
    put32At(file, at(workbook) + 116, workbook);
    put32At(file, at(workbook) + 120, static_cast<std::uint32_t>(sectors << shift));
    // 100 bytes is below the 4096-byte cut-off set below, so the copied workbook entry is looked
    // up in the mini stream.
    put32At(file, at(workbook) + 128 + 120, 100);
    put32At(file, kDirectoryStartField, workbook);
    put32At(file, kMiniFatStartField, workbook);
    put32At(file, kMiniCutoffField, 4096);
    return file;
}

std::string manyCellsXlsx(std::size_t rows, std::size_t cellsPerRow)
{
    std::string row = "<row>";
    for (std::size_t i = 0; i < cellsPerRow; ++i)
        row += "<c><v>1</v></c>";
    row += "</row>";
    std::string sheet = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>x</t></is></c></row>";
    // The row text is built once and repeated, and the space is reserved up front, because large
    // row counts would otherwise make the string grow many times.
    sheet.reserve(sheet.size() + rows * row.size());
    for (std::size_t i = 0; i < rows; ++i)
        sheet += row;
    return handmadeZip(workbookParts(sheet));
}

std::string formulaWithoutResultXlsx()
{
    return handmadeZip(workbookParts("<row r=\"1\"><c r=\"A1\"><f>1+1</f></c></row>"));
}

std::string zeroResultFormulaCell(const std::string& reference, const std::string& formula)
{
    return "<c r=\"" + reference + "\"><f>" + formula + "</f><v>0</v></c>";
}

void askRecalculationOnLoad(std::string& workbookXml)
{
    // rfind gives npos when "</workbook>" is absent, and inserting at npos throws
    // std::out_of_range, so the part must contain that closing tag.
    workbookXml.insert(workbookXml.rfind("</workbook>"), "<calcPr calcId=\"124519\" fullCalcOnLoad=\"1\"/>");
}

namespace {

std::string formulaRecord(std::uint16_t row, std::uint16_t column, std::uint64_t result)
{
    std::string data;
    // Callers give row and column from 1; the record stores them from 0.
    put16(data, row - 1u);
    put16(data, column - 1u);
    put16(data, 0x11); // XF
    // The 8-byte result field takes the caller's bits as they are.
    putLittleEndian(data, result, 8);
    put16(data, 0); // flags
    put32(data, 0); // chain
    // The formula is 3 bytes: one token byte and a two-byte value of 0.
    put16(data, 3); // formula: the integer 0
    data += '\x1E';
    put16(data, 0);
    return biffRecord(0x0006, data);
}

} // namespace

std::string emptyResultFormulaRecord(std::uint16_t row, std::uint16_t column)
{
    return formulaRecord(row, column, 0xFFFF000000000003); // result: an empty text
}

std::string numberResultFormulaRecord(std::uint16_t row, std::uint16_t column, double result)
{
    // bit_cast keeps the double's exact bits, so an infinity or NaN is stored as given.
    return formulaRecord(row, column, std::bit_cast<std::uint64_t>(result));
}

std::string zeroResultFormulaXlsx()
{
    std::vector<ZipEntry> parts = workbookParts("<row r=\"1\">" + zeroResultFormulaCell("A1", "SUM(B1:B2)") + "</row>");
    askRecalculationOnLoad(parts.front().data); // xl/workbook.xml
    return handmadeZip(parts);
}

std::string emptyResultFormulaXls()
{
    return handmadeCompoundFile({{u"Workbook", biffWorkbook({}, emptyResultFormulaRecord(1, 1))}});
}

std::string errorValueXlsx(const std::string& code)
{
    // `code` is placed as the cell's value unescaped, with the cell typed as an error.
    return handmadeZip(workbookParts("<row r=\"1\"><c r=\"A1\" t=\"e\"><v>" + code + "</v></c></row>"));
}

std::string errorValueXls(std::uint8_t code)
{
    return handmadeCompoundFile({{u"Workbook", biffWorkbook({}, errorRecord(1, 1, code))}});
}

std::string numberTextXlsx(const std::string& value)
{
    // The text is stored as it stands, so a value beyond the range of a double reaches the reader
    // unparsed.
    return handmadeZip(workbookParts("<row r=\"1\"><c r=\"A1\"><v>" + value + "</v></c></row>"));
}

std::string shortZip64Tail()
{
    // 12 bytes of start, a 20-byte locator and a 22-byte end record make 54 bytes.
    std::string out = "PK\x03\x04";
    out.append(8, '\0');
    putLittleEndian(out, 0x07064b50, 4); // zip64 end locator
    putLittleEndian(out, 0, 4);
    // The offset lies far past the file's 54 bytes.
    putLittleEndian(out, 0x7FFFFFFF, 8); // where the zip64 end record would lie
    putLittleEndian(out, 1, 4);
    putLittleEndian(out, 0x06054b50, 4); // end of central directory
    out.append(18, '\0');
    return out;
}

std::string relationshipNamedWorkbookXlsx()
{
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    std::vector<ZipEntry> parts;
    for (ZipEntry& part : workbookParts(inlineA1("x"))) {
        // xl/workbook.xml becomes book/main.xml, its relationships follow.
        if (part.name == "xl/workbook.xml")
            part.name = "book/main.xml";
        else if (part.name == "xl/_rels/workbook.xml.rels")
            part.name = "book/_rels/main.xml.rels";
        else
            part.name = "book/" + part.name.substr(3);
        parts.push_back(std::move(part));
    }
    // Only this package-level part says where the workbook lies, through an absolute target.
    parts.push_back({"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                                    "relationships\"><Relationship Id=\"rId1\" Type=\"" +
                                        rel + "/officeDocument\" Target=\"/book/main.xml\"/></Relationships>"});
    return handmadeZip(parts);
}

std::string htmlTableExcel()
{
    return "\xEF\xBB\xBF<html xmlns:x=\"urn:schemas-microsoft-com:office:excel\"><head><meta charset=\"utf-8\">"
           "</head><body><table><tr><td>公安</td><td>1</td></tr></table></body></html>";
}

std::string xmlSpreadsheet2003()
{
    return "<?xml version=\"1.0\"?>\n<?mso-application progid=\"Excel.Sheet\"?>\n"
           "<Workbook xmlns=\"urn:schemas-microsoft-com:office:spreadsheet\" "
           "xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><Worksheet ss:Name=\"S\"><Table><Row><Cell>"
           "<Data ss:Type=\"String\">公安</Data></Cell></Row></Table></Worksheet></Workbook>";
}

std::string binaryWorkbookXlsb()
{
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    return handmadeZip({{"_rels/.rels", "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/"
                                        "relationships\"><Relationship Id=\"rId1\" Type=\"" +
                                            rel + "/officeDocument\" Target=\"xl/workbook.bin\"/></Relationships>"},
                        {"xl/workbook.bin", std::string("\x83\x01\x00", 3)}});
}

std::string duplicatePartXlsx(const std::string& name)
{
    std::vector<ZipEntry> parts = workbookParts(inlineA1("first"));
    // If `name` is "xl/worksheets/sheet1.xml", the archive holds two entries with that name: the
    // first has A1 "first", the later one "second".
    parts.push_back({name, "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                           "<sheetData>" +
                               inlineA1("second") + "</sheetData></worksheet>"});
    return handmadeZip(parts);
}

std::string referenceXlsx(const std::string& reference)
{
    // `reference` is inserted unescaped, so any markup or entity it holds reaches the reader's XML
    // parser.
    return handmadeZip(workbookParts(inlineA1("王" + reference + "五")));
}

std::string encryptedXlsx()
{
    // Both streams hold constant filler bytes; the 600-byte package is longer than one 512-byte
    // sector, so it spans two consecutive sectors.
    return handmadeCompoundFile(
        {{u"EncryptionInfo", std::string(64, '\1')}, {u"EncryptedPackage", std::string(600, '\2')}});
}

} // namespace casemoor::testing
