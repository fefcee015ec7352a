#include "spreadsheet/xlsx_slices.h"

#include "spreadsheet/xlsx_xml.h"

#include <optional>

namespace casemoor::xlsx {

namespace {

// Whole elements of about this many bytes make one slice; one element
// larger than that is a slice of its own, bounded by the cap of elements.
constexpr std::size_t kSliceBytes = 1 << 20;

enum class TagKind { Start, End, Empty, Other };

struct Tag {
    TagKind kind = TagKind::Other;
    std::size_t begin = 0; // at '<'
    std::size_t end = 0;   // past '>'
    std::string_view local;
};

// The next piece of markup at or after `at`: a start, end or empty-element
// tag, or a comment, CDATA section, processing instruction or declaration,
// whose insides may hold anything. Nothing when there is none.
std::optional<Tag> nextTag(std::string_view xml, std::size_t at, const std::string& name)
{
    const std::size_t open = xml.find('<', at);
    if (open == std::string_view::npos)
        return std::nullopt;
    const auto skipTo = [&](std::string_view close) {
        const std::size_t end = xml.find(close, open + 1);
        if (end == std::string_view::npos)
            refuseUnparsable(name);
        return Tag{TagKind::Other, open, end + close.size(), {}};
    };
    const std::string_view rest = xml.substr(open);
    if (rest.starts_with("<!--"))
        return skipTo("-->");
    if (rest.starts_with("<![CDATA["))
        return skipTo("]]>");
    if (rest.starts_with("<?"))
        return skipTo("?>");
    const bool endTag = rest.starts_with("</");
    std::size_t i = open + (endTag ? 2 : 1);
    std::size_t local = i;
    while (i < xml.size() && isXmlNameByte(static_cast<unsigned char>(xml[i]))) {
        if (xml[i] == ':')
            local = i + 1;
        ++i;
    }
    const std::string_view localName = xml.substr(local, i - local);
    // Up to the '>' outside quoted values (and, in a declaration, outside
    // its bracketed subset).
    char quote = 0;
    int brackets = 0;
    for (; i < xml.size(); ++i) {
        const char c = xml[i];
        if (quote) {
            quote = c == quote ? 0 : quote;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '[') {
            ++brackets;
        } else if (c == ']') {
            --brackets;
        } else if (c == '>' && brackets <= 0) {
            break;
        }
    }
    if (i >= xml.size())
        refuseUnparsable(name);
    TagKind kind = TagKind::Start;
    if (rest.starts_with("<!"))
        kind = TagKind::Other;
    else if (endTag)
        kind = TagKind::End;
    else if (xml[i - 1] == '/')
        kind = TagKind::Empty;
    return Tag{kind, open, i + 1, localName};
}

struct Span {
    std::size_t begin = 0;
    std::size_t end = 0;
};

// Where the content of the root (`childOfRoot` null) or of the root's
// first child element of that name lies.
std::optional<Span> contentOf(std::string_view xml, const std::string& name, const char* childOfRoot)
{
    const int depthInside = childOfRoot ? 2 : 1;
    const auto wanted = [&](const Tag& tag) { return !childOfRoot || tag.local == childOfRoot; };
    int depth = 0;
    std::optional<std::size_t> begin;
    for (auto tag = nextTag(xml, 0, name); tag; tag = nextTag(xml, tag->end, name)) {
        if (tag->kind == TagKind::Start) {
            ++depth;
            if (!begin && depth == depthInside && wanted(*tag))
                begin = tag->end;
        } else if (tag->kind == TagKind::Empty) {
            if (!begin && depth + 1 == depthInside && wanted(*tag))
                return Span{tag->end, tag->end};
        } else if (tag->kind == TagKind::End) {
            if (begin && depth == depthInside)
                return Span{*begin, tag->begin};
            if (--depth < 0)
                refuseUnparsable(name);
        }
    }
    if (begin)
        refuseUnparsable(name);
    return std::nullopt;
}

void readSlice(std::string_view xml, const std::string& name,
               const std::function<void(const pugi::xml_node& slice)>& read)
{
    std::string data(xml);
    checkElementCount(data, name);
    pugi::xml_document doc;
    parsePart(doc, data, name, pugi::parse_fragment);
    read(doc);
}

} // namespace

bool readChildrenInSlices(std::string_view part, const std::string& name, const char* childOfRoot,
                          const std::function<void(const pugi::xml_node& slice)>& read)
{
    const auto content = contentOf(part, name, childOfRoot);
    if (!content)
        return false;
    {
        // The part around the content, for its well-formedness.
        std::string outer(part.substr(0, content->begin));
        outer += part.substr(content->end);
        checkElementCount(outer, name);
        pugi::xml_document doc;
        parsePart(doc, outer, name);
    }
    const std::string_view inside = part.substr(0, content->end);
    std::size_t sliceBegin = content->begin;
    int depth = 0;
    for (auto tag = nextTag(inside, sliceBegin, name); tag; tag = nextTag(inside, tag->end, name)) {
        if (tag->kind == TagKind::Start)
            ++depth;
        else if (tag->kind == TagKind::End && --depth < 0)
            refuseUnparsable(name);
        if (depth == 0 && tag->end - sliceBegin >= kSliceBytes) {
            readSlice(inside.substr(sliceBegin, tag->end - sliceBegin), name, read);
            sliceBegin = tag->end;
        }
    }
    if (depth != 0)
        refuseUnparsable(name);
    if (sliceBegin < inside.size())
        readSlice(inside.substr(sliceBegin), name, read);
    return true;
}

} // namespace casemoor::xlsx
