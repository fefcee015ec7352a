#pragma once
// Parts with many elements read a slice at a time: the children of one
// element of a raw part are parsed a few hundred kilobytes of whole elements
// at a time, so that a long sheet or string table never stands in memory as
// one tree. The rest of the part is parsed once around them, so a part that
// is not well-formed is refused as before.
#include <pugixml.hpp>

#include <functional>
#include <string>
#include <string_view>

namespace casemoor::xlsx {

// Calls `read` with a node whose children are the next whole children of the
// root element (`childOfRoot` null) or of the root's first child element of
// that local name, in order. False when the part has no such element.
// Throws WorkbookError for a part that is not well-formed or past the cap of
// elements in one slice.
bool readChildrenInSlices(std::string_view part, const std::string& name, const char* childOfRoot,
                          const std::function<void(const pugi::xml_node& slice)>& read);

} // namespace casemoor::xlsx
