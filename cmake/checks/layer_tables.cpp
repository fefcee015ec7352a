/*
 * Checks a product's layer table in the map against the set() lines of its build file. mapColumn
 * turns one column of the map's table into a table from layer to items, buildColumn does the same
 * from the build file's commands, and compareColumn reports each layer where they differ.
 * layerProblems runs this once for uses and once for links, whose items pass through libraryKey on
 * both sides.
 */
#include "layer_tables.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <sstream>

namespace mapcheck {
namespace {

using Table = std::map<std::string, std::set<std::string>>;

std::set<std::string> listed(const std::string& cell, bool libraries)
{
    std::set<std::string> items;
    std::istringstream in(cell);
    for (std::string item; std::getline(in, item, ',');) {
        item = trimmed(item);
        if (item.empty() || item == "–" || item == "-")
            continue;
        items.insert(libraries ? libraryKey(item) : item);
    }
    return items;
}

bool isLayerTable(const MapRow& row, const std::string& product)
{
    // The section need only start with the product, so product casemoor takes both ## casemoor and
    // ## casemoor tools.
    return row.section.starts_with(product) && row.header.size() >= 2 && row.header[0] == "layer" &&
           row.header[1] == "uses" && !row.cells.empty();
}

Table mapColumn(const MapText& map, const std::string& product, const std::string& column)
{
    Table table;
    for (const MapRow& row : map.rows) {
        if (!isLayerTable(row, product))
            continue;
        const auto at = std::find(row.header.begin(), row.header.end(), column);
        if (at == row.header.end())
            continue;
        const auto index = static_cast<std::size_t>(at - row.header.begin());
        // The layer is its first cell as written. A row shorter than the header has no items, and
        // a layer listed twice keeps its last row.
        table[row.cells[0]] = listed(index < row.cells.size() ? row.cells[index] : std::string(), column == "links");
    }
    return table;
}

Table buildColumn(const CodeFile& file, const std::string& prefix, bool libraries)
{
    Table table;
    for (const BuildCommand& c : file.commands) {
        // With prefix cm_uses_, set(cm_uses_net base core) gives net with base and core; a set of
        // the bare prefix names no layer.
        if (c.name != "set" || c.args.empty() || !c.args[0].starts_with(prefix) || c.args[0] == prefix)
            continue;
        // Several set lines for one layer add up, and a set with no items still gives the layer an
        // empty entry.
        std::set<std::string>& items = table[c.args[0].substr(prefix.size())];
        for (std::size_t i = 1; i < c.args.size(); ++i)
            if (!c.args[i].empty())
                items.insert(libraries ? libraryKey(c.args[i]) : c.args[i]);
    }
    return table;
}

std::string joined(const std::set<std::string>& items)
{
    std::string text;
    for (const auto& i : items)
        text += (text.empty() ? "" : ", ") + i;
    return text.empty() ? "–" : text;
}

// Each layer of either side. A layer on one side only is named for the uses;
// for the links it has none there.
void compareColumn(const Table& mapped, const Table& built, const std::string& column, const LayerSource& s,
                   std::vector<std::string>& problems)
{
    std::set<std::string> layers;
    for (const Table* t : {&mapped, &built})
        for (const auto& row : *t)
            layers.insert(row.first);
    const std::set<std::string> none;
    for (const std::string& layer : layers) {
        const auto m = mapped.find(layer);
        const auto b = built.find(layer);
        if (column == "uses" && (m == mapped.end() || b == built.end())) {
            // Example: net in the map with no set(cm_uses_net ...) gives casemoor: layer net is
            // not in casemoor/CMakeLists.txt.
            problems.push_back(s.product + ": layer " + layer +
                               (m == mapped.end() ? " of " + s.file + " is not in the map" : " is not in " + s.file));
            continue;
        }
        const std::set<std::string>& inMap = m == mapped.end() ? none : m->second;
        const std::set<std::string>& inBuild = b == built.end() ? none : b->second;
        if (inMap != inBuild)
            problems.push_back(s.product + ": the map says " + layer + " " + column + " " + joined(inMap) + ", " +
                               s.file + " says " + joined(inBuild));
    }
}

} // namespace

std::optional<LayerSource> layerSource(std::string_view argument)
{
    const auto eq = argument.find('=');
    // The colon is sought from the = on, so FILE ends at its first colon and PREFIX keeps any
    // later one: casemoor=casemoor/CMakeLists.txt:cm gives casemoor, that file and cm.
    const auto colon = argument.find(':', eq == std::string_view::npos ? 0 : eq);
    if (eq == std::string_view::npos || colon == std::string_view::npos)
        return std::nullopt;
    LayerSource s{std::string(argument.substr(0, eq)), std::string(argument.substr(eq + 1, colon - eq - 1)),
                  std::string(argument.substr(colon + 1))};
    if (s.product.empty() || s.file.empty() || s.prefix.empty())
        return std::nullopt;
    return s;
}

std::string libraryKey(std::string name)
{
    name.erase(std::remove(name.begin(), name.end(), '`'), name.end());
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    // Only what follows the last :: stays, so CURL::libcurl becomes libcurl here and curl below.
    if (const auto scope = name.rfind("::"); scope != std::string::npos)
        name.erase(0, scope + 2);
    // Example: Qt Core lowers to qt core and loses its qt prefix, leaving core, which Qt6::Core
    // reaches by the scope step.
    for (const std::string qt : {"qt6 ", "qt "})
        if (name.starts_with(qt))
            name.erase(0, qt.size());
    if (name.starts_with("lib"))
        name.erase(0, 3);
    if (name.ends_with(".so"))
        name.erase(name.size() - 3);
    return trimmed(name);
}

std::vector<std::string> layerProblems(const CodeTree& tree, const MapText& map, const LayerSource& source)
{
    const auto file = tree.files.find(source.file);
    // FILE is relative to the root, as the tree keys files, and must be a CMake file, not a
    // script.
    if (file == tree.files.end() || file->second.kind != CodeFile::BuildFile)
        return {source.product + ": no build file " + source.file};
    const Table mappedUses = mapColumn(map, source.product, "uses");
    if (mappedUses.empty())
        return {"the map has no layer table under \"## " + source.product + "\""};
    std::vector<std::string> problems;
    compareColumn(mappedUses, buildColumn(file->second, source.prefix + "_uses_", false), "uses", source, problems);
    // With no links column in the map the mapped table is empty, so each build layer that sets
    // links is reported against a dash.
    compareColumn(mapColumn(map, source.product, "links"), buildColumn(file->second, source.prefix + "_links_", true),
                  "links", source, problems);
    return problems;
}

} // namespace mapcheck
