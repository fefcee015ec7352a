/*
 * Loads a reply with pugixml and sorts the outcome into parsed, no root or broken. ReplyRoot adds
 * the root-name check the site parsers use, and XmlTextValue reads trimmed text.
 */
#include "resolvers/xml_reply.h"

#include "resolvers/text_markers.h"

namespace flickport {

XmlReplyState LoadXmlReply(pugi::xml_document& document, const std::string& body)
{
    const auto result = document.load_buffer(body.data(), body.size(), pugi::parse_default, pugi::encoding_utf8);
    // This is checked before the result's truth, because pugixml reports a document without an
    // element, such as an empty body, as a failure. Here that case is NoRoot, not Broken.
    if (result.status == pugi::status_no_document_element)
        return XmlReplyState::NoRoot;
    if (!result)
        return XmlReplyState::Broken;
    return document.document_element() ? XmlReplyState::Parsed : XmlReplyState::NoRoot;
}

std::optional<pugi::xml_node> ReplyRoot(pugi::xml_document& document, const std::string& body,
                                        std::string_view rootName)
{
    switch (LoadXmlReply(document, body)) {
    case XmlReplyState::NoRoot:
        // The optional is engaged but the node is empty, so callers that only test the optional go
        // on and find no children.
        return pugi::xml_node();
    case XmlReplyState::Broken:
        return std::nullopt;
    case XmlReplyState::Parsed:
        break;
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != rootName)
        return std::nullopt;
    return root;
}

std::string XmlTextValue(const pugi::xml_node& node)
{
    return TrimText(node.child_value());
}

} // namespace flickport
