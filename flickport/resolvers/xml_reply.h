// XML replies of the sites, read with pugixml. Bytes pass through unchanged
// (the replies are 8-bit text in whatever code page the site used).
#pragma once

#include <pugixml.hpp>

#include <string>

namespace flickport {

enum class XmlReplyState { Parsed, NoRoot, Broken };

XmlReplyState LoadXmlReply(pugi::xml_document& document, const std::string& body);

// The node's text value: its first text or CDATA child, ends trimmed.
std::string XmlTextValue(const pugi::xml_node& node);

} // namespace flickport
