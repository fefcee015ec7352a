#pragma once
// Helpers over the XML parts of an .xlsx package, shared by the reader and
// the writer: element names without a namespace prefix, part paths, and the
// text of a string item collected without recursion, so that no nesting
// depth a file chooses can exhaust the stack.
#include <pugixml.hpp>
#include <string>
#include <string_view>

namespace casemoor::xlsx {

// "x:row" is a row.
bool named(const pugi::xml_node& node, const char* local);
// The first child element of that local name; an empty node when none.
pugi::xml_node child(const pugi::xml_node& parent, const char* local);
// A relationship target resolved against the folder of its source part.
std::string joinPath(const std::string& base, const std::string& target);
// The text of the <t> elements under `node`, phonetic runs left out.
void collectText(const pugi::xml_node& node, std::string& out);
// Throws the WorkbookError for a part that is not well-formed.
[[noreturn]] void refuseUnparsable(const std::string& name);
// Parses a part, in UTF-8, in place (`data` must outlive `doc`). Throws
// WorkbookError.
void parsePart(pugi::xml_document& doc, std::string& data, const std::string& name, unsigned extraOptions = 0);
// A byte of an element name as the parser takes it: every byte of a
// character outside ASCII included.
bool isXmlNameByte(unsigned char c);
// Start tags and attributes (their "=") counted in raw XML before it is
// parsed, so that XML whose tree would pass the cap (deep nesting included)
// is refused without building that tree. Throws WorkbookError.
void checkElementCount(std::string_view xml, const std::string& name);
// The document as UTF-8 without indentation or an XML declaration.
std::string xmlText(const pugi::xml_document& doc);

} // namespace casemoor::xlsx
