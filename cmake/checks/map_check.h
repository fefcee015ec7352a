#pragma once
// The whole map against the tree: every name in backticks (see name_rules.h),
// with the names of a folder's row held to that folder, the window tables,
// and each product's layer table. Each problem is one line, led by the map's
// line number where it has one.
#include "code_tree.h"
#include "layer_tables.h"

#include <string>
#include <string_view>
#include <vector>

namespace mapcheck {

std::vector<std::string> checkMap(const CodeTree& tree, std::string_view map, const std::vector<LayerSource>& layers);

} // namespace mapcheck
