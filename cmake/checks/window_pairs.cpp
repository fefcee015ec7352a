/*
 * Checks the map's window tables against the code tree and returns each mismatch as text prefixed
 * with the row's line number. A row takes part when its header begins with "class" and "file". Its
 * second cell must hold exactly one backticked file, and each backticked class in its first cell
 * must be declared in one of the tree's paths for that file. When that path ends in ".h", a member
 * must also be defined in the same-stem ".cpp". windowProblems tries every candidate path through
 * pairingProblem and stops at the first that passes.
 */
#include "window_pairs.h"

#include "name_rules.h"

#include <algorithm>

namespace mapcheck {
namespace {

bool isWindowTable(const MapRow& row)
{
    // The two-cell minimum lets windowProblems read cells[0] and cells[1] without a further check.
    return row.header.size() >= 2 && row.header[0] == "class" && row.header[1] == "file" && row.cells.size() >= 2;
}

bool declaresClass(const CodeFile& file, const std::string& name)
{
    return std::any_of(file.definitions.begin(), file.definitions.end(),
                       [&](const Definition& d) { return d.kind == Definition::Type && d.complete && d.name == name; });
}

bool definesMemberOf(const CodeFile& file, const std::string& name)
{
    return std::any_of(file.definitions.begin(), file.definitions.end(), [&](const Definition& d) {
        // Only complete function definitions count, and scopeMatches decides whether the
        // definition's scope names the class.
        return d.kind == Definition::Function && d.complete && scopeMatches(d.scope, name);
    });
}

// Why `name` is not a window of `header` (a path of the tree), or empty.
std::string pairingProblem(const CodeTree& tree, const std::string& name, const std::string& header)
{
    const CodeFile* declared = productSource(tree, header);
    if (declared == nullptr || !declaresClass(*declared, name))
        return "not declared in " + header;
    if (!header.ends_with(".h"))
        return {};
    // The source path is the header with its last two characters swapped for ".cpp", e.g.
    // "ui/main.h" gives "ui/main.cpp"; a header not ending in ".h" needs only the declaration.
    const std::string source = header.substr(0, header.size() - 2) + ".cpp";
    const CodeFile* defined = productSource(tree, source);
    if (defined == nullptr || !definesMemberOf(*defined, name))
        return "no member defined in " + source;
    return {};
}

} // namespace

std::vector<std::string> windowProblems(const CodeTree& tree, const MapText& map)
{
    std::vector<std::string> problems;
    for (const MapRow& row : map.rows) {
        if (!isWindowTable(row))
            continue;
        const std::vector<std::string> files = backticked(row.cells[1]);
        if (files.size() != 1) {
            problems.push_back(std::to_string(row.line) + ": a window row names one header");
            continue;
        }
        const std::vector<std::string> headers = pathsNamed(tree, files[0]);
        for (const std::string& name : backticked(row.cells[0])) {
            // This message stays only when pathsNamed finds no path; otherwise each tried path
            // overwrites it, so a failing name reports the last path's problem.
            std::string problem = "no file " + files[0];
            for (const std::string& h : headers)
                if ((problem = pairingProblem(tree, name, h)).empty())
                    break;
            if (!problem.empty())
                problems.push_back(std::to_string(row.line) + ": `" + name + "`: " + problem);
        }
    }
    return problems;
}

} // namespace mapcheck
