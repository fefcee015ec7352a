/*
 * Runs every check of the map against the tree: readMap parses the text once, each backticked name
 * goes to problemWithName, and the window and layer checks run on the same parsed map. Problems
 * come out in that order.
 */
#include "map_check.h"

#include "map_text.h"
#include "name_rules.h"
#include "window_pairs.h"

namespace mapcheck {
namespace {

// A row of a `| folder |` or `| path |` table led by one folder of the tree:
// that folder ("casemoor/base/"), else empty.
std::string rowFolder(const CodeTree& tree, const MapRow& row)
{
    if (row.header.empty() || (row.header[0] != "folder" && row.header[0] != "path") || row.cells.empty())
        return {};
    const std::vector<std::string> lead = backticked(row.cells[0]);
    if (lead.size() != 1)
        return {};
    // casemoor/base and casemoor/base/ both give casemoor/base/, which is kept only when the tree
    // has that folder.
    const std::string folder = lead[0].ends_with("/") ? lead[0] : lead[0] + "/";
    return tree.paths.count(folder) ? folder : std::string();
}

} // namespace

std::vector<std::string> checkMap(const CodeTree& tree, std::string_view map, const std::vector<LayerSource>& layers)
{
    const MapText text = readMap(map);
    std::vector<std::string> problems;
    for (const MapName& name : text.names) {
        // Only names after a row's leading cell are held to its folder. The leading name and names
        // outside tables are checked across the whole tree.
        const bool inFolderRow = name.row >= 0 && name.cell > 0;
        const std::string folder = inFolderRow ? rowFolder(tree, text.rows[static_cast<std::size_t>(name.row)]) : "";
        const std::string problem = problemWithName(tree, name.text, folder);
        if (!problem.empty())
            problems.push_back(std::to_string(name.line) + ": `" + name.text + "`: " + problem);
    }
    for (std::string& p : windowProblems(tree, text))
        problems.push_back(std::move(p));
    for (const LayerSource& source : layers)
        for (std::string& p : layerProblems(tree, text, source))
            problems.push_back(std::move(p));
    return problems;
}

} // namespace mapcheck
