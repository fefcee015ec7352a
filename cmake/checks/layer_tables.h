#pragma once
// A product's layer table in the map (`| layer | uses | links |` under
// "## PRODUCT") against the build's, written in the one dialect that
// add_layers (cmake/Helpers.cmake) builds from: `set(<prefix>_uses_<layer> ...)`
// gives the layers each uses, `set(<prefix>_links_<layer> ...)` the outside
// libraries it links, none where the build sets none.
#include "code_tree.h"
#include "map_text.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mapcheck {

struct LayerSource {
    std::string product;
    std::string file;
    std::string prefix;
};

// PRODUCT=FILE:PREFIX
std::optional<LayerSource> layerSource(std::string_view argument);

std::vector<std::string> layerProblems(const CodeTree& tree, const MapText& map, const LayerSource& source);

// One spelling for a library in the map and the build: "Qt Core" and
// Qt6::Core, libcurl and CURL::libcurl, `libdownload.so` and download.
std::string libraryKey(std::string name);

} // namespace mapcheck
