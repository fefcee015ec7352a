#include "testing/hostile_workbooks.h"

#include "testing/handmade_xls.h"
#include "testing/handmade_zip.h"
#include "testing/little_endian.h"

#include <vector>

namespace casemoor::testing {

namespace {

std::string inlineA1(const std::string& text)
{
    return "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" + text + "</t></is></c></row>";
}

} // namespace

std::string sharedTextXlsx(std::size_t textBytes, std::size_t cells)
{
    std::string rows;
    constexpr std::size_t kPerRow = 10'000;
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
    putLittleEndian(data, count, 4);
    putLittleEndian(data, count, 4);
    data.append(3 * count, '\0'); // each: no characters, one-byte flags
    return handmadeCompoundFile({{u"Workbook", biffWorkbook(biffContinued(0x00FC, data), {})}}, 12);
}

std::string manyEntriesZip(std::size_t entries)
{
    std::string directory;
    for (std::size_t i = 0; i < entries; ++i) {
        std::string name = "x";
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
    std::string out = directory;
    const std::uint64_t end64 = out.size();
    putLittleEndian(out, 0x06064b50, 4);
    putLittleEndian(out, 44, 8);
    putLittleEndian(out, 45, 2);
    putLittleEndian(out, 45, 2);
    putLittleEndian(out, 0, 8);
    putLittleEndian(out, entries, 8);
    putLittleEndian(out, entries, 8);
    putLittleEndian(out, directory.size(), 8);
    putLittleEndian(out, 0, 8);
    putLittleEndian(out, 0x07064b50, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, end64, 8);
    putLittleEndian(out, 1, 4);
    putLittleEndian(out, 0x06054b50, 4);
    putLittleEndian(out, 0, 4);
    putLittleEndian(out, 0xFFFF, 2);
    putLittleEndian(out, 0xFFFF, 2);
    putLittleEndian(out, 0xFFFFFFFF, 4);
    putLittleEndian(out, 0xFFFFFFFF, 4);
    putLittleEndian(out, 0, 2);
    return out;
}

std::string sharedChainsXls(std::size_t sectors, unsigned shift)
{
    std::string file = handmadeCompoundFile({{u"Workbook", std::string(sectors << shift, '\0')}}, shift);
    const std::size_t size = std::size_t{1} << shift;
    const auto at = [&](std::uint32_t sector) { return (std::size_t{sector} + 1) * size; };
    const std::size_t directory = at(get32At(file, kDirectoryStartField));
    const std::uint32_t workbook = get32At(file, directory + 128 + 116);
    // The stream's first sector repeats the directory, its root pointing
    // the mini stream at the stream and its workbook entry into the mini
    // stream; the header points the directory and the mini FAT there too.
    file.replace(at(workbook), 256, file.substr(directory, 256));
    put32At(file, at(workbook) + 116, workbook);
    put32At(file, at(workbook) + 120, static_cast<std::uint32_t>(sectors << shift));
    put32At(file, at(workbook) + 128 + 120, 100);
    put32At(file, kDirectoryStartField, workbook);
    put32At(file, kMiniFatStartField, workbook);
    put32At(file, kMiniCutoffField, 4096);
    return file;
}

std::string formulaWithoutResultXlsx()
{
    return handmadeZip(workbookParts("<row r=\"1\"><c r=\"A1\"><f>1+1</f></c></row>"));
}

std::string duplicatePartXlsx(const std::string& name)
{
    std::vector<ZipEntry> parts = workbookParts(inlineA1("first"));
    parts.push_back({name, "<worksheet xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">"
                           "<sheetData>" +
                               inlineA1("second") + "</sheetData></worksheet>"});
    return handmadeZip(parts);
}

std::string referenceXlsx(const std::string& reference)
{
    return handmadeZip(workbookParts(inlineA1("王" + reference + "五")));
}

std::string encryptedXlsx()
{
    return handmadeCompoundFile(
        {{u"EncryptionInfo", std::string(64, '\1')}, {u"EncryptedPackage", std::string(600, '\2')}});
}

} // namespace casemoor::testing
