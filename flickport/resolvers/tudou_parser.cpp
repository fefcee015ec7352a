/*
 * Reads the tudou XML reply into the result list. The reply is loaded and its root must be "v".
 * Each element child then either gives the one direct file address or, as a quality group, the
 * first non-empty "f" of that group. ParseTudou hands the body to RunParser with ParseTudouBody as
 * the reader.
 */
#include "resolvers/tudou_parser.h"

#include <string_view>

#include "platform/ascii_case.h"
#include "resolvers/parser_guard.h"
#include "resolvers/text_markers.h"
#include "resolvers/xml_reply.h"

namespace flickport {

namespace {

bool IsQualityGroup(std::string_view lowerName) {
  return lowerName.size() == 1 && lowerName[0] >= 'a' && lowerName[0] <= 'h';
}

std::string FirstFileOfGroup(const pugi::xml_node& group) {
  for (const pugi::xml_node& f : group.children("f")) {
    std::string value = XmlTextValue(f);
    if (!value.empty()) return value;
  }
  return {};
}

bool ParseTudouBody(ResultList& list, const std::string& text) {
  pugi::xml_document document;
  const XmlReplyState state = LoadXmlReply(document, text);
  // A reply with no root element counts as parsed with nothing added; a broken one fails.
  if (state == XmlReplyState::NoRoot) return true;
  if (state == XmlReplyState::Broken) return false;
  const pugi::xml_node root = document.document_element();
  if (std::string_view(root.name()) != "v") return false;
  for (const pugi::xml_node& child : root.children()) {
    if (child.type() != pugi::node_element) continue;
    const std::string name = ToLowerAscii(child.name());
    if (name == "f") {
      std::string direct = XmlTextValue(child);
      if (!direct.empty()) {
        list.push_back(std::move(direct));
        // A direct address ends the walk, though files from groups read before it stay in the
        // list.
        return true;
      }
    }
    // An "f" child with empty text reaches this test too and, being one letter from a to h, is
    // read as a group of "f" children.
    if (IsQualityGroup(name)) {
      std::string file = FirstFileOfGroup(child);
      if (!file.empty()) list.push_back(std::move(file));
    }
  }
  return true;
}

}  // namespace

bool ParseTudou(ResolverSession&, ResultList& list, const std::string& body) {
  return RunParser(body, [&](const std::string& text) { return ParseTudouBody(list, text); });
}

}  // namespace flickport
