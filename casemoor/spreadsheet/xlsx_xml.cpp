/*
 * Gives the package reader and writer prefix-blind name matching, path joining for relationship
 * targets, a stack-free text walk, and the guarded road from raw part bytes to a pugixml tree. A
 * part is first sized by checkElementCount against the node cap, then parsePart refuses references
 * to characters XML forbids before parsing in place, so the tree points into the caller's buffer.
 * Every malformed part leaves through refuseUnparsable with one message. xmlText turns a tree back
 * into compact UTF-8.
 */
#include "spreadsheet/xlsx_xml.h"

#include "spreadsheet/workbook.h"
#include "spreadsheet/workbook_limits.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace casemoor::xlsx {

bool named(const pugi::xml_node& node, const char* local)
{
    const char* name = node.name();
    // The last colon marks where the local name starts; a name without one is compared whole.
    const char* colon = std::strrchr(name, ':');
    return std::strcmp(colon ? colon + 1 : name, local) == 0;
}

pugi::xml_node child(const pugi::xml_node& parent, const char* local)
{
    for (pugi::xml_node n : parent.children())
        if (n.type() == pugi::node_element && named(n, local))
            return n;
    return {};
}

std::string joinPath(const std::string& base, const std::string& target)
{
    // A target starting with '/' is rooted at the package, so the base is ignored and only that
    // slash is dropped.
    if (!target.empty() && target.front() == '/')
        return target.substr(1);
    std::vector<std::string> parts;
    // Splits on '/', drops empty and "." segments and lets ".." remove the last kept one; a ".."
    // with nothing left to remove is ignored, not refused.
    auto push = [&](const std::string& path) {
        std::size_t start = 0;
        // The <= takes the segment after the last '/' as well, and a path with no '/' as one
        // segment; end is clamped to size so start then moves past it.
        while (start <= path.size()) {
            const auto end = std::min(path.find('/', start), path.size());
            const std::string part = path.substr(start, end - start);
            if (part == "..") {
                if (!parts.empty())
                    parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            start = end + 1;
        }
    };
    // For base "xl/worksheets" and target "../media/a.png", the kept segments end as xl, media,
    // a.png, which gives "xl/media/a.png".
    push(base);
    push(target);
    std::string joined;
    for (const std::string& part : parts)
        joined += (joined.empty() ? "" : "/") + part;
    return joined;
}

void collectText(const pugi::xml_node& node, std::string& out)
{
    // Depth-first walk by sibling and parent links instead of the call stack.
    pugi::xml_node n = node.first_child();
    while (n) {
        bool descend = false;
        // An rPh element is skipped with all it holds; a <t> gives its text and is not entered;
        // any other element is entered.
        if (n.type() == pugi::node_element && !named(n, "rPh")) {
            if (named(n, "t"))
                out += n.text().get();
            else
                descend = true;
        }
        if (descend && n.first_child()) {
            n = n.first_child();
            continue;
        }
        // Climbs to the nearest ancestor with a next sibling, stopping at `node` so the walk never
        // leaves its subtree.
        while (n != node && !n.next_sibling())
            n = n.parent();
        if (n == node)
            break;
        n = n.next_sibling();
    }
}

namespace {

// XML's Char production: a reference to anything else makes the document
// ill-formed. The parser would cut the text at a NUL or put U+FFFD in.
bool isXmlChar(std::uint32_t c)
{
    return c == 0x9 || c == 0xA || c == 0xD || (c >= 0x20 && c <= 0xD7FF) || (c >= 0xE000 && c <= 0xFFFD) ||
           (c >= 0x10000 && c <= 0x10FFFF);
}

// The code point of a character reference at `at` ("&#123;" or "&#x7B;");
// nothing when there is no complete reference there. Values past Unicode
// stay past it instead of wrapping.
std::optional<std::uint32_t> characterReference(std::string_view data, std::size_t at)
{
    // Only a complete "&#...;" counts; named entities and plain text are left to the parser.
    if (data.substr(at, 2) != "&#")
        return std::nullopt;
    std::size_t i = at + 2;
    const bool hex = i < data.size() && data[i] == 'x';
    i += hex ? 1 : 0;
    const std::size_t digits = i;
    std::uint32_t value = 0;
    for (; i < data.size(); ++i) {
        const char c = data[i];
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            break;
        // Clamping after each digit keeps value at most 0x110000, so the next step is at most
        // 0x110000 * 16 + 15 and never overflows 32 bits.
        value = std::min<std::uint32_t>(value * (hex ? 16 : 10) + static_cast<std::uint32_t>(digit), 0x110000);
    }
    // No digits, the end of the data, or anything but ';' after the digits means no reference, as
    // with "&#x;" or "&#12a".
    if (i == digits || i >= data.size() || data[i] != ';')
        return std::nullopt;
    return value;
}

// A reference to a character XML does not allow (also inside a comment or
// CDATA section, which no workbook part has a need for).
bool hasForbiddenReference(std::string_view data)
{
    // The search resumes two bytes on, so a reference that starts inside an incomplete one, as in
    // "&#&#65;", is still checked.
    for (std::size_t at = data.find("&#"); at != std::string_view::npos; at = data.find("&#", at + 2))
        if (const auto c = characterReference(data, at); c && !isXmlChar(*c))
            return true;
    return false;
}

} // namespace

void refuseUnparsable(const std::string& name)
{
    throw WorkbookError(QStringLiteral("工作簿部件 %1 无法解析").arg(QString::fromUtf8(name.c_str())));
}

void parsePart(pugi::xml_document& doc, std::string& data, const std::string& name, unsigned extraOptions)
{
    // Refused with its own message before parsing, since the parser would otherwise accept such
    // text in altered form.
    if (hasForbiddenReference(data))
        throw WorkbookError(
            QStringLiteral("工作簿部件 %1 已损坏（含有 XML 不允许的字符）").arg(QString::fromUtf8(name.c_str())));
    // Every part is UTF-8 by now, whatever its declaration still says.
    const auto result =
        doc.load_buffer_inplace(data.data(), data.size(),
                                pugi::parse_default | pugi::parse_ws_pcdata_single | extraOptions, pugi::encoding_utf8);
    // Any failed load gets the same unparsable error. parse_ws_pcdata_single above keeps a
    // whitespace-only text node that is its element's only child, so a <t> of spaces keeps its
    // spaces.
    if (!result)
        refuseUnparsable(name);
}

bool isXmlNameByte(unsigned char c)
{
    // Every byte from 0x80 counts, so a name character outside ASCII is scanned through whole; the
    // byte is unsigned, as std::isalnum needs.
    return std::isalnum(c) || c == ':' || c == '_' || c == '-' || c == '.' || c >= 0x80;
}

void checkElementCount(std::string_view xml, const std::string& name)
{
    std::uint32_t nodes = 0;
    for (std::size_t at = 0; at < xml.size(); ++at) {
        // Each '=' counts one node wherever it stands; counting stops as soon as the cap is
        // passed.
        if (xml[at] == '=' && ++nodes > workbook_limits::kNodes)
            break;
        if (xml[at] != '<')
            continue;
        std::size_t end = at + 1;
        while (end < xml.size() && isXmlNameByte(static_cast<unsigned char>(xml[end])))
            ++end;
        if (end == at + 1)
            continue; // an end tag, comment or declaration
        // Jumps past the name so its bytes are not scanned again; the loop's ++at then lands just
        // after it.
        at = end - 1;
        if (++nodes > workbook_limits::kNodes)
            break;
    }
    // Both breaks leave nodes one past the cap, so this throws exactly when the cap was passed.
    if (nodes > workbook_limits::kNodes)
        throw WorkbookError(QStringLiteral("工作簿太大，无法读取：部件 %1 的元素超过 %2 个")
                                .arg(QString::fromUtf8(name.c_str()))
                                .arg(workbook_limits::kNodes));
}

std::string xmlText(const pugi::xml_document& doc)
{
    struct Writer : pugi::xml_writer {
        std::string out;
        // Appends each chunk pugixml writes, so the whole document ends up in one string.
        void write(const void* data, std::size_t size) override { out.append(static_cast<const char*>(data), size); }
    } writer;
    // format_raw leaves out indentation and format_no_declaration the "<?xml ...?>" line.
    doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(writer.out);
}

} // namespace casemoor::xlsx
