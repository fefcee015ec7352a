/*
 * Small pugixml helpers for reading workbook parts. They match elements by local name whatever
 * their namespace prefix, resolve part paths against a base, and gather cell text. They also parse
 * a part in place and write a document back out as raw UTF-8 text. Because parsing is in place,
 * the caller's string must outlive the document it fills.
 */
#include "platform/xlsx_xml.h"

#include "platform/workbook.h"

#include <cstring>
#include <utility>
#include <vector>

namespace casemoor::xlsx {

bool named(const pugi::xml_node& node, const char* local)
{
    // Compares only what follows the last colon, so "x:t" and "t" both match "t".
    const char* name = node.name();
    const char* colon = std::strrchr(name, ':');
    return std::strcmp(colon ? colon + 1 : name, local) == 0;
}

pugi::xml_node child(const pugi::xml_node& parent, const char* local)
{
    // Returns the first element child with that local name. When there is none, it returns an
    // empty node, which tests false.
    for (pugi::xml_node n : parent.children())
        if (n.type() == pugi::node_element && named(n, local))
            return n;
    return {};
}

std::string joinPath(const std::string& base, const std::string& target)
{
    // A leading slash means the target is already rooted, so it comes back without the slash.
    if (!target.empty() && target.front() == '/')
        return target.substr(1);
    // Every segment of base is treated as a directory. ".." drops the last kept segment, or
    // nothing when none is left, and "." and empty segments vanish. For example, base
    // "xl/worksheets" with target "../media/a.png" gives "xl/media/a.png".
    std::vector<std::string> parts;
    auto push = [&](const std::string& path) {
        std::size_t start = 0;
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
        // rPh elements are skipped whole. t elements are read but not entered, and any other
        // element is descended into.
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
        // Climbs back up until a node with a next sibling turns up, stopping at the starting node
        // so the walk never leaves its subtree.
        while (n != node && !n.next_sibling())
            n = n.parent();
        if (n == node)
            break;
        n = n.next_sibling();
    }
}

void parsePart(pugi::xml_document& doc, std::string& data, const std::string& name)
{
    // In-place parsing keeps the document's strings inside data's buffer. parse_ws_pcdata_single
    // keeps whitespace-only text when it is an element's sole child, so a t holding just a space
    // keeps it.
    const auto result =
        doc.load_buffer_inplace(data.data(), data.size(), pugi::parse_default | pugi::parse_ws_pcdata_single);
    if (!result)
        throw WorkbookError(QStringLiteral("工作簿部件 %1 无法解析").arg(QString::fromUtf8(name.c_str())));
}

std::string xmlText(const pugi::xml_document& doc)
{
    struct Writer : pugi::xml_writer {
        std::string out;
        void write(const void* data, std::size_t size) override { out.append(static_cast<const char*>(data), size); }
    } writer;
    // Raw format with no declaration and no indentation added, so only the element tree is
    // written.
    doc.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    return std::move(writer.out);
}

} // namespace casemoor::xlsx
