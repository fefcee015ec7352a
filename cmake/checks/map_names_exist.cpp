// Fails when the map says something the tree does not hold (see
// map_check.h), so a rename or a move that forgets the map fails the build
// instead of misleading the next reader.
//
// Run as: map_names_exist ROOT MAP.md [PRODUCT=FILE:PREFIX]...
// where each PRODUCT names a "## PRODUCT" section of the map whose layer
// table must equal the `set(<PREFIX>_uses_<layer> ...)` and
// `set(<PREFIX>_links_<layer> ...)` lines of FILE.
#include "map_check.h"

#include <cctype>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::cerr << "usage: map_names_exist ROOT MAP.md [PRODUCT=FILE:PREFIX]...\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    std::vector<mapcheck::LayerSource> layers;
    for (int i = 3; i < argc; ++i) {
        const auto source = mapcheck::layerSource(argv[i]);
        if (!source) {
            std::cerr << "bad layer argument: " << argv[i] << "\n";
            return 2;
        }
        layers.push_back(*source);
    }
    std::ifstream in(root / argv[2], std::ios::binary);
    if (!in) {
        std::cerr << "cannot read " << (root / argv[2]).string() << "\n";
        return 2;
    }
    std::ostringstream map;
    map << in.rdbuf();
    std::vector<std::string> problems;
    try {
        problems = mapcheck::checkMap(mapcheck::readCodeTree(root), map.str(), layers);
    } catch (const std::runtime_error& e) {
        std::cerr << e.what() << "\n";
        return 2;
    }
    for (const std::string& p : problems)
        std::cerr << argv[2] << (std::isdigit(static_cast<unsigned char>(p[0])) ? ":" : ": ") << p << "\n";
    if (!problems.empty())
        std::cerr << problems.size() << " statements of " << argv[2] << " do not hold in the tree\n";
    return problems.empty() ? 0 : 1;
}
