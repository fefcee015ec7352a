/*
 * Turns the raw bytes of a part into UTF-8 before anything counts or parses them. The entry point
 * checks, in order, for a UTF-32 mark, a UTF-16 mark, a UTF-16 declaration start without a mark, a
 * UTF-8 mark, and last the declared encoding. UTF-16 and Latin-1 go through converters that give
 * up as soon as their output passes the limit; UTF-8 and ASCII text pass through unchanged.
 * Malformed UTF-16 and every other encoding throw WorkbookError, while passing the limit yields
 * nothing.
 */
#include "spreadsheet/xml_encoding.h"

#include "spreadsheet/workbook.h"
#include "spreadsheet/xlsx_xml.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace casemoor::xlsx {

namespace {

using namespace std::string_view_literals;

// Encodes one code point in one to four bytes; U+00E9, for example, gives 0xC3 0xA9.
void appendUtf8(std::string& out, std::uint32_t c)
{
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | c >> 18);
        out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Stops as soon as the UTF-8 passes `limit`, so a part never takes more
// than the cap in either form.
std::optional<std::string> fromUtf16(std::string_view units, bool little, const std::string& name, std::size_t limit)
{
    // An odd byte count cannot be read as whole 16-bit units.
    if (units.size() % 2 != 0)
        refuseUnparsable(name);
    const auto unit = [&](std::size_t at) {
        const auto first = static_cast<unsigned char>(units[at]);
        const auto second = static_cast<unsigned char>(units[at + 1]);
        // The byte order decides which byte is high: little-endian takes the second byte as the
        // high one.
        return static_cast<std::uint32_t>(little ? first | second << 8 : first << 8 | second);
    };
    std::string out;
    // Reserves three bytes per unit, but never more than one past the limit, since longer output
    // is dropped anyway.
    out.reserve(std::min(units.size() / 2 * 3, limit + 1));
    for (std::size_t at = 0; at < units.size(); at += 2) {
        std::uint32_t c = unit(at);
        // A low surrogate with no high one before it is refused.
        if (c >= 0xDC00 && c <= 0xDFFF)
            refuseUnparsable(name);
        if (c >= 0xD800 && c <= 0xDBFF) {
            at += 2;
            // A high surrogate in the last unit reads as 0, which fails the range test below.
            const std::uint32_t low = at < units.size() ? unit(at) : 0;
            if (low < 0xDC00 || low > 0xDFFF)
                refuseUnparsable(name);
            // D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, c);
        // Checked after each character, so the output never grows more than four bytes past the
        // limit.
        if (out.size() > limit)
            return std::nullopt;
    }
    return out;
}

std::optional<std::string> fromLatin1(std::string_view bytes, std::size_t limit)
{
    std::string out;
    out.reserve(std::min(bytes.size() * 2, limit + 1));
    for (const char b : bytes) {
        // Each Latin-1 byte is its own code point, so every byte from 0x80 becomes two UTF-8
        // bytes.
        appendUtf8(out, static_cast<unsigned char>(b));
        if (out.size() > limit)
            return std::nullopt;
    }
    return out;
}

// The encoding name of the declaration at the start of `xml`, empty when
// there is none.
std::string_view declaredEncoding(std::string_view xml)
{
    // Whitespace must follow "<?xml", so a processing instruction such as "<?xml-stylesheet" is
    // not taken for the declaration.
    if (!xml.starts_with("<?xml") || xml.size() < 6 ||
        std::string_view(" \t\r\n").find(xml[5]) == std::string_view::npos)
        return {};
    // Without "?>", find gives npos and substr keeps the rest of the input.
    const std::string_view declaration = xml.substr(0, xml.find("?>"));
    std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return {};
    // Whitespace around '=' is skipped; at + 8 lies just past "encoding".
    at = declaration.find_first_not_of(" \t\r\n", at + 8);
    if (at == std::string_view::npos || declaration[at] != '=')
        return {};
    at = declaration.find_first_not_of(" \t\r\n", at + 1);
    if (at == std::string_view::npos || (declaration[at] != '"' && declaration[at] != '\''))
        return {};
    // The value must close with the same quote it opened with; an unclosed value reads as no
    // encoding.
    const std::size_t close = declaration.find(declaration[at], at + 1);
    return close == std::string_view::npos ? std::string_view() : declaration.substr(at + 1, close - at - 1);
}

bool namedAs(std::string_view declared, std::initializer_list<std::string_view> names)
{
    // Only the declared name is lowered, so each listed name must be lowercase; "UTF-8" then
    // matches "utf-8".
    return std::any_of(names.begin(), names.end(), [&](std::string_view n) {
        return std::equal(declared.begin(), declared.end(), n.begin(), n.end(),
                          [](char a, char b) { return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b; });
    });
}

[[noreturn]] void refuseEncoding(const std::string& name, std::string_view encoding)
{
    throw WorkbookError(QStringLiteral("工作簿部件 %1 使用 %2 编码，无法读取，"
                                       "请用电子表格程序另存为 Excel 工作簿（.xlsx）后再导入")
                            .arg(QString::fromUtf8(name.c_str()),
                                 QString::fromUtf8(encoding.data(), static_cast<qsizetype>(encoding.size())).left(40)));
}

} // namespace

std::optional<std::string> xmlAsUtf8(std::string bytes, const std::string& name, std::size_t limit)
{
    const std::string_view b = bytes;
    // UTF-32 is tested first, since its little-endian mark begins with the UTF-16 one.
    if (b.starts_with("\xFF\xFE\0\0"sv) || b.starts_with("\0\0\xFE\xFF"sv))
        refuseEncoding(name, "UTF-32");
    // The mark is dropped; a first byte of 0xFF means little-endian.
    if (b.starts_with("\xFF\xFE") || b.starts_with("\xFE\xFF"))
        return fromUtf16(b.substr(2), b[0] == '\xFF', name, limit);
    // UTF-16 without a mark, told by its declaration's first characters.
    if (b.starts_with("<\0?\0"sv) || b.starts_with("\0<\0?"sv))
        return fromUtf16(b, b[0] == '<', name, limit);
    // After a UTF-8 mark the declaration is not consulted, whatever it names.
    if (b.starts_with("\xEF\xBB\xBF"))
        bytes.erase(0, 3);
    else if (const std::string_view declared = declaredEncoding(b); !declared.empty()) {
        // The whole buffer is converted, declaration included, since its ASCII bytes stay the
        // same.
        if (namedAs(declared, {"iso-8859-1", "iso_8859-1", "latin1"}))
            return fromLatin1(b, limit);
        // A declaration of UTF-16 readable as ASCII stands before UTF-8: what
        // a writer of strings declares that then saves them as UTF-8.
        if (!namedAs(declared, {"utf-8", "utf8", "utf-16", "utf-16le", "utf-16be", "us-ascii", "ascii"}))
            refuseEncoding(name, declared);
    }
    // Text passed through unchanged still has to fit in the limit; beyond it the result is
    // nothing, not a cut part.
    if (bytes.size() > limit)
        return std::nullopt;
    return bytes;
}

} // namespace casemoor::xlsx
