/*
 * Builds small BIFF8 workbooks and the compound file that holds them, byte by byte, for tests.
 * Every record helper puts its payload behind a type and length through biffRecord. The workbook
 * builder lays out the globals, one sheet record per named sheet holding the absolute offset of
 * its substream, then each sheet's substream. The compound-file builder writes a header, the FAT,
 * the directory and then the stream sectors, handing out chains one after another and keeping
 * every stream in regular sectors. put32At and get32At let tests patch and read little-endian
 * fields in place.
 */
#include "testing/handmade_xls.h"

#include "testing/little_endian.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace casemoor::testing {

namespace {

// FAT values for an unused sector, the end of a chain, and a sector that holds the FAT itself.
constexpr std::uint32_t kFree = 0xFFFFFFFF;
constexpr std::uint32_t kEnd = 0xFFFFFFFE;
constexpr std::uint32_t kFatSector = 0xFFFFFFFD;

std::string bof(std::uint16_t kind)
{
    std::string data;
    put16(data, 0x0600); // BIFF8
    put16(data, kind);
    // Pads the payload to 16 bytes after version and kind.
    data.append(12, '\0');
    return biffRecord(0x0809, data);
}

std::string directoryEntry(const std::u16string& name, std::uint8_t type, std::uint32_t start, std::uint32_t size,
                           std::uint32_t rightSibling, std::uint32_t child)
{
    std::string e;
    for (const char16_t c : name)
        put16(e, c);
    // The name is padded into a fixed 64-byte field, followed by its byte length counting a
    // closing NUL: "Root Entry" gives (10 + 1) * 2 = 22.
    e.resize(64, '\0');
    put16(e, static_cast<std::uint32_t>(name.size() + 1) * 2);
    e += static_cast<char>(type);
    e += '\1'; // black
    // The left sibling is always empty; right sibling and child name entries by their index in the
    // directory.
    put32(e, kFree);
    put32(e, rightSibling);
    put32(e, child);
    // Zero up to the start field; start, size and a zero word then bring the entry to 128 bytes.
    e.resize(116, '\0');
    put32(e, start);
    put32(e, size);
    put32(e, 0);
    return e;
}

// Row, column (both from 1 here, from 0 in the file) and XF of a cell record.
std::string cellHead(std::uint16_t row, std::uint16_t column)
{
    std::string data;
    put16(data, row - 1u);
    put16(data, column - 1u);
    put16(data, 0);
    return data;
}

std::size_t sectorsFor(std::size_t bytes, std::size_t sectorSize)
{
    // Rounds up: 513 bytes in 512-byte sectors take 2, and 0 bytes take none.
    return (bytes + sectorSize - 1) / sectorSize;
}

} // namespace

std::string biffRecord(std::uint16_t type, const std::string& data)
{
    // The length field holds 16 bits, so longer data must go through biffContinued.
    if (data.size() > 0xFFFF)
        throw std::length_error("record too long");
    std::string out;
    put16(out, type);
    put16(out, static_cast<std::uint32_t>(data.size()));
    return out + data;
}

std::string biffContinued(std::uint16_t type, const std::string& data)
{
    // Splits into 8224-byte pieces: 20000 bytes make a 8224-byte `type` record, then 0x003C
    // records of 8224 and 3552 bytes.
    constexpr std::size_t kMaxData = 8224;
    std::string out = biffRecord(type, data.substr(0, kMaxData));
    for (std::size_t at = kMaxData; at < data.size(); at += kMaxData)
        out += biffRecord(0x003C, data.substr(at, kMaxData));
    return out;
}

std::string sstRecords(const std::vector<std::string>& strings)
{
    std::string data;
    // The list size is written twice at the head of the first record.
    put32(data, static_cast<std::uint32_t>(strings.size()));
    put32(data, static_cast<std::uint32_t>(strings.size()));
    std::string out;
    bool first = true;
    for (const std::string& s : strings) {
        std::string item;
        // The count is the byte size, so each string is taken as one-byte characters.
        put16(item, static_cast<std::uint32_t>(s.size()));
        item += '\0'; // one-byte characters
        item += s;
        // A string that would push the record past 0xFFFF bytes starts a new one, so no string is
        // split; the first record is 0x00FC, later ones 0x003C.
        if (data.size() + item.size() > 0xFFFF) {
            out += biffRecord(first ? 0x00FC : 0x003C, data);
            first = false;
            data.clear();
        }
        data += item;
    }
    // The last record is always written, even for an empty list.
    return out + biffRecord(first ? 0x00FC : 0x003C, data);
}

std::string labelSst(std::uint16_t row, std::uint16_t column, std::uint32_t index)
{
    std::string data = cellHead(row, column);
    put32(data, index);
    return biffRecord(0x00FD, data);
}

std::string labelRecord(std::uint16_t row, std::uint16_t column, const std::u16string& text)
{
    std::string data = cellHead(row, column);
    // The count is in UTF-16 units, followed by a flag byte and two bytes per unit.
    put16(data, static_cast<std::uint32_t>(text.size()));
    data += '\1'; // two-byte characters
    for (const char16_t c : text)
        put16(data, c);
    return biffRecord(0x0204, data);
}

std::string numberRecord(std::uint16_t row, std::uint16_t column, double value)
{
    std::string data = cellHead(row, column);
    // The double's bits as eight little-endian bytes.
    putLittleEndian(data, std::bit_cast<std::uint64_t>(value), 8);
    return biffRecord(0x0203, data);
}

std::string errorRecord(std::uint16_t row, std::uint16_t column, std::uint8_t code)
{
    std::string data = cellHead(row, column);
    data += static_cast<char>(code);
    data += '\1'; // an error, not a Boolean
    return biffRecord(0x0205, data);
}

std::string wsBoolRecord(std::uint16_t flags)
{
    std::string data;
    put16(data, flags);
    return biffRecord(0x0081, data);
}

std::string biffWorkbookOfSheets(const std::string& globals, const std::vector<BiffSheet>& sheets)
{
    const std::string eof = biffRecord(0x000A, {});
    const std::string head = bof(0x0005) + globals;
    // Every sheet record names a sheet of its own name: "S", "S2", "S3", ...
    const auto name = [](std::size_t i) { return i == 0 ? std::string("S") : "S" + std::to_string(i + 1); };
    std::size_t records = 0;
    // Substreams start after the globals, every sheet record and the globals' EOF, so all record
    // sizes are summed first; each is 4 header bytes, 8 fixed bytes and the name, so "S" and "S2"
    // take 13 and 14.
    std::size_t sheetOffset = head.size() + eof.size();
    for (const BiffSheet& sheet : sheets)
        for (std::size_t k = 0; k < sheet.named; ++k)
            sheetOffset += 4 + 8 + name(records++).size();
    // The counter restarts so the second pass makes the same names, and sizes, as the first.
    records = 0;
    std::string bound;
    std::string body;
    for (const BiffSheet& sheet : sheets) {
        for (std::size_t k = 0; k < sheet.named; ++k) {
            const std::string n = name(records++);
            std::string data;
            // Points at this sheet's BOF: the substreams written so far plus the fixed head; a
            // sheet with several names gets several records pointing at one substream.
            put32(data, static_cast<std::uint32_t>(sheetOffset + body.size()));
            data += '\0'; // visible
            data += static_cast<char>(sheet.type);
            data += static_cast<char>(n.size());
            data += '\0'; // one-byte characters
            data += n;
            bound += biffRecord(0x0085, data);
        }
        body += bof(0x0010) + sheet.records + eof;
    }
    return head + bound + eof + body;
}

std::string biffWorkbook(const std::string& globals, const std::string& sheet)
{
    return biffWorkbookOfSheets(globals, {{0, sheet}});
}

std::string handmadeCompoundFile(const std::vector<CompoundStream>& streams, unsigned sectorShift)
{
    const std::size_t size = std::size_t{1} << sectorShift;
    // One 128-byte entry per stream, plus the root entry.
    const std::size_t directorySectors = sectorsFor((streams.size() + 1) * 128, size);
    std::size_t dataSectors = directorySectors;
    for (const CompoundStream& s : streams)
        dataSectors += sectorsFor(s.data.size(), size);
    std::size_t fatSectors = 1;
    // Adds FAT sectors until there is an entry for every sector, the FAT's own included; with
    // 512-byte sectors one FAT sector holds 128 entries.
    while (fatSectors * size / 4 < fatSectors + dataSectors)
        ++fatSectors;
    // The header has room for only 109 FAT sector numbers.
    if (fatSectors > 109)
        throw std::length_error("too large for a FAT without extension sectors");

    std::vector<std::uint32_t> fat(fatSectors * size / 4, kFree);
    // The FAT's own sectors come first and are marked as such; chains start after them.
    std::fill_n(fat.begin(), fatSectors, kFatSector);
    std::uint32_t next = static_cast<std::uint32_t>(fatSectors);
    // Gives `count` consecutive sectors as one chain; an empty stream starts at kEnd and takes no
    // sector.
    const auto chain = [&](std::size_t count) {
        const std::uint32_t start = count ? next : kEnd;
        for (std::size_t i = 0; i < count; ++i, ++next)
            fat[next] = i + 1 < count ? next + 1 : kEnd;
        return start;
    };
    // The directory is chained before the streams, as it precedes them in the output.
    const std::uint32_t directoryStart = chain(directorySectors);
    std::string directory;
    std::string body;
    for (std::size_t i = 0; i < streams.size(); ++i) {
        const CompoundStream& s = streams[i];
        const std::uint32_t start = chain(sectorsFor(s.data.size(), size));
        directory += directoryEntry(s.name, 2, start, static_cast<std::uint32_t>(s.data.size()),
                                    i + 1 < streams.size() ? static_cast<std::uint32_t>(i + 2) : kFree, kFree);
        std::string data = s.data;
        data.resize(sectorsFor(data.size(), size) * size, '\0');
        body += data;
    }
    // The root's child is entry 1, the first stream, when there is one.
    directory = directoryEntry(u"Root Entry", 5, kEnd, 0, kFree, streams.empty() ? kFree : 1) + directory;
    directory.resize(directorySectors * size, '\0');

    std::string out("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    out.append(16, '\0');
    put16(out, 0x3E);
    put16(out, sectorShift == 12 ? 4 : 3);
    put16(out, 0xFFFE);
    put16(out, sectorShift);
    put16(out, 6);
    out.append(6, '\0');
    put32(out, 0);
    put32(out, static_cast<std::uint32_t>(fatSectors));
    put32(out, directoryStart);
    put32(out, 0);
    put32(out, 0); // mini stream cut-off: every stream in regular sectors
    put32(out, kEnd);
    put32(out, 0);
    put32(out, kEnd);
    put32(out, 0);
    // The header's list of FAT sectors: FAT sector i is sector i, and the rest of the 109 slots
    // are free.
    for (std::uint32_t i = 0; i < 109; ++i)
        put32(out, i < fatSectors ? i : kFree);
    // The header is padded to a whole sector, so sector 0, the first FAT sector, starts right
    // after it.
    out.resize(size, '\0');
    for (const std::uint32_t entry : fat)
        put32(out, entry);
    return out + directory + body;
}

void put32At(std::string& out, std::size_t at, std::uint32_t value)
{
    std::string v;
    put32(v, value);
    // Replaces four bytes in place, so `at` must leave room for them.
    out.replace(at, 4, v);
}

std::uint32_t get32At(const std::string& in, std::size_t at)
{
    std::uint32_t v = 0;
    for (std::size_t i = 4; i > 0; --i)
        v = v << 8 | static_cast<unsigned char>(in[at + i - 1]);
    return v;
}

} // namespace casemoor::testing
