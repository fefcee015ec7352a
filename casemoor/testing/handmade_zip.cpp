/*
 * Writes zip archives entry by entry for reader tests. handmadeZip stores or raw-deflates each
 * entry, writes its local header and data, and builds the matching central directory entry
 * alongside. It then appends that directory and the end record. workbookParts gives the parts of a
 * one-sheet .xlsx to pass in, and utf16Bytes re-encodes a part's text.
 */
#include "testing/handmade_zip.h"

#include "testing/little_endian.h"

#include <QString>

#include <stdexcept>
#include <zlib.h>

namespace casemoor::testing {

namespace {

std::string rawDeflate(const std::string& data)
{
    z_stream z{};
    // Level 1 with a window size of -15 gives raw deflate data with no zlib header or trailer,
    // which is what zip method 8 stores.
    if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("deflateInit2");
    // deflateBound is the most the output can need, so the single Z_FINISH call finishes in one
    // pass; the string is then cut to what was written.
    std::string out(deflateBound(&z, data.size()), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    const int rc = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    if (rc != Z_STREAM_END)
        throw std::runtime_error("deflate");
    return out;
}

// Shared by local headers and central directory entries, so both carry the same sizes; the CRC and
// packed size always describe the real data, while declaredSize, when set, replaces the
// uncompressed size.
void header(std::string& out, const ZipEntry& e, std::uint32_t crc, std::uint32_t packedSize)
{
    put16(out, 20);                // version needed
    put16(out, 0);                 // flags
    put16(out, e.deflate ? 8 : 0); // method
    put16(out, 0);                 // time
    put16(out, 0x21);              // date 1980-01-01
    put32(out, crc);
    put32(out, packedSize);
    put32(out, e.declaredSize.value_or(static_cast<std::uint32_t>(e.data.size())));
    put16(out, static_cast<std::uint32_t>(e.name.size()));
    put16(out, 0); // extra
}

} // namespace

std::string handmadeZip(const std::vector<ZipEntry>& entries)
{
    std::string out;
    std::string directory;
    for (const ZipEntry& e : entries) {
        const std::string packed = e.deflate ? rawDeflate(e.data) : e.data;
        // Taken over the uncompressed data whether or not the entry is deflated.
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(e.data.data()), static_cast<uInt>(e.data.size())));
        // Recorded before the local header is written, so the central directory entry can point
        // back to it.
        const auto offset = static_cast<std::uint32_t>(out.size());
        put32(out, 0x04034b50);
        header(out, e, crc, static_cast<std::uint32_t>(packed.size()));
        out += e.name + packed;

        put32(directory, 0x02014b50);
        put16(directory, 20); // made by
        header(directory, e, crc, static_cast<std::uint32_t>(packed.size()));
        put16(directory, 0); // comment
        put16(directory, 0); // disk
        put16(directory, 0); // internal attributes
        put32(directory, 0); // external attributes
        put32(directory, offset);
        directory += e.name;
    }
    const auto directoryOffset = static_cast<std::uint32_t>(out.size());
    out += directory;
    // Both disk numbers are 0, the entry count appears twice, then the directory's size and
    // offset, with no comment.
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put16(out, static_cast<std::uint32_t>(entries.size()));
    put32(out, static_cast<std::uint32_t>(directory.size()));
    put32(out, directoryOffset);
    put16(out, 0);
    return out;
}

std::vector<ZipEntry> workbookParts(const std::string& sheetData, const std::string& sharedStrings,
                                    const std::string& styles)
{
    const std::string ns = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                       "<Relationship Id=\"rId1\" Type=\"" +
                       rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/>";
    // workbook.xml stays first; zeroResultFormulaXlsx edits parts.front() as the workbook part.
    std::vector<ZipEntry> parts{
        {"xl/workbook.xml", "<workbook " + ns + " xmlns:r=\"" + rel +
                                "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>"},
        {"xl/worksheets/sheet1.xml", "<worksheet " + ns + "><sheetData>" + sheetData + "</sheetData></worksheet>"},
    };
    // Each optional part gets a fixed Id, so rId3 names styles even when there are no shared
    // strings.
    if (!sharedStrings.empty()) {
        rels += "<Relationship Id=\"rId2\" Type=\"" + rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/>";
        parts.push_back({"xl/sharedStrings.xml", "<sst " + ns + ">" + sharedStrings + "</sst>"});
    }
    if (!styles.empty()) {
        rels += "<Relationship Id=\"rId3\" Type=\"" + rel + "/styles\" Target=\"styles.xml\"/>";
        parts.push_back({"xl/styles.xml", "<styleSheet " + ns + ">" + styles + "</styleSheet>"});
    }
    parts.push_back({"xl/_rels/workbook.xml.rels", rels + "</Relationships>"});
    return parts;
}

std::string utf16Bytes(const std::string& utf8, bool littleEndian, bool mark)
{
    std::string out = mark ? (littleEndian ? "\xFF\xFE" : "\xFE\xFF") : "";
    // Walks UTF-16 code units, so a character beyond U+FFFF comes out as a surrogate pair; "A"
    // little-endian with a mark gives FF FE 41 00.
    for (const QChar c : QString::fromStdString(utf8)) {
        const auto low = static_cast<char>(c.unicode() & 0xFF);
        const auto high = static_cast<char>(c.unicode() >> 8);
        out += littleEndian ? low : high;
        out += littleEndian ? high : low;
    }
    return out;
}

} // namespace casemoor::testing
