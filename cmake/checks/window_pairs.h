#pragma once
// The map's window tables (`| class | file | ... |`): each class is declared
// in the header its row names and has a member defined in the matching .cpp.
#include "code_tree.h"
#include "map_text.h"

#include <string>
#include <vector>

namespace mapcheck {

std::vector<std::string> windowProblems(const CodeTree& tree, const MapText& map);

} // namespace mapcheck
