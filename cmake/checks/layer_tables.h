#pragma once
// A product's layer table in the map (`| layer | uses | links |` under
// "## PRODUCT") against the build's: `set(<uses prefix><layer> ...)` gives
// the layers each uses, `set(<links prefix><layer> ...)` the outside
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
    std::string usesPrefix;
    std::string linksPrefix; // empty: the links column is not compared
};

// PRODUCT=FILE:USES_PREFIX[:LINKS_PREFIX]
std::optional<LayerSource> layerSource(std::string_view argument);

std::vector<std::string> layerProblems(const CodeTree& tree, const MapText& map, const LayerSource& source);

// One spelling for a library in the map and the build: "Qt Core" and
// Qt6::Core, libcurl and CURL::libcurl, `libdownload.so` and download.
std::string libraryKey(std::string name);

} // namespace mapcheck
