/*
 * Turns the Relationship elements of a ".rels" part into entries of id, short type and resolved
 * target, and finds a target among them by type and, when one is given, by id.
 */
#include "spreadsheet/xlsx_relationships.h"

#include "spreadsheet/xlsx_xml.h"

namespace casemoor::xlsx {

std::vector<Relationship> relationshipsIn(const pugi::xml_node& root, const std::string& folder)
{
    std::vector<Relationship> rels;
    for (pugi::xml_node r : root.children()) {
        if (r.type() != pugi::node_element || !named(r, "Relationship"))
            continue;
        const std::string type = r.attribute("Type").value();
        // Only the text after the last '/' of the type is kept, so ".../worksheet" becomes
        // "worksheet"; a type with no '/' is kept whole.
        const auto last = type.rfind('/');
        rels.push_back({r.attribute("Id").value(), last == std::string::npos ? type : type.substr(last + 1),
                        joinPath(folder, r.attribute("Target").value())});
    }
    return rels;
}

std::optional<std::string> target(const std::vector<Relationship>& rels, const char* type, const std::string& id)
{
    for (const Relationship& r : rels)
        if (r.type == type && (id.empty() || r.id == id))
            return r.target;
    return std::nullopt;
}

} // namespace casemoor::xlsx
