#pragma once
// The relationships of a part of an .xlsx package (its ".rels" part), shared
// by the reader and the template workbook.
#include <pugixml.hpp>

#include <optional>
#include <string>
#include <vector>

namespace casemoor::xlsx {

struct Relationship {
    std::string id;
    std::string type; // last segment: "worksheet", "sharedStrings", "styles"
    std::string target;
};

// The relationships under `root` (a ".rels" part's root element), their
// targets resolved against `folder`, the folder of the part they belong to.
std::vector<Relationship> relationshipsIn(const pugi::xml_node& root, const std::string& folder);
// The target of the first relationship of `type` (and `id`, unless empty).
std::optional<std::string> target(const std::vector<Relationship>& rels, const char* type, const std::string& id = {});

} // namespace casemoor::xlsx
