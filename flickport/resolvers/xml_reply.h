// XML replies of the sites, read with pugixml. Bytes pass through unchanged
// (the replies are 8-bit text in whatever code page the site used).
#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace flickport {

enum class XmlReplyState { Parsed, NoRoot, Broken };

XmlReplyState LoadXmlReply(pugi::xml_document& document, const std::string& body);

// The root element of a reply when it is named `rootName`; an empty node when
// the reply has no root element (nothing to read, not a failure); nothing when
// the XML is broken or its root has another name.
std::optional<pugi::xml_node> ReplyRoot(pugi::xml_document& document, const std::string& body,
                                        std::string_view rootName);

// The node's text value: its first text or CDATA child, ends trimmed.
std::string XmlTextValue(const pugi::xml_node& node);

} // namespace flickport
