/*
 * Reads the map in one pass over its lines: readMap keeps the current section, whether a fence or
 * a table is open, and the open table's header. It records each table row, and each backticked
 * name with its line, row and cell.
 */
#include "map_text.h"

#include <sstream>

namespace mapcheck {
namespace {

std::vector<std::string> cellsOf(const std::string& line)
{
    std::vector<std::string> cells;
    // The leading bar is dropped, and a last cell that is blank after trimming goes too, so a row
    // can have fewer cells than its header.
    std::istringstream row(line.substr(1));
    for (std::string cell; std::getline(row, cell, '|');)
        cells.push_back(trimmed(cell));
    if (!cells.empty() && cells.back().empty())
        cells.pop_back();
    return cells;
}

} // namespace

std::string trimmed(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    return first == std::string_view::npos ? std::string() : std::string(text.substr(first, last - first + 1));
}

std::vector<std::string> backticked(std::string_view text)
{
    std::vector<std::string> names;
    // An unmatched last backtick is ignored, so a line holding one closed name and one unclosed
    // name gives only the closed one.
    for (std::size_t open = text.find('`'); open != std::string_view::npos; open = text.find('`', open + 1)) {
        const std::size_t close = text.find('`', open + 1);
        if (close == std::string_view::npos)
            break;
        names.emplace_back(text.substr(open + 1, close - open - 1));
        open = close;
    }
    return names;
}

MapText readMap(std::string_view text)
{
    MapText map;
    std::istringstream lines{std::string(text)};
    std::string section;
    std::vector<std::string> header;
    bool fenced = false;
    bool inTable = false;
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        ++number;
        if (line.starts_with("```"))
            fenced = !fenced;
        // Fence lines and everything between them are skipped, so names in code examples are never
        // checked.
        if (fenced || line.starts_with("```"))
            continue;
        if (line.starts_with("## "))
            section = line.substr(3);
        if (!line.starts_with("|")) {
            inTable = false;
            for (std::string& name : backticked(line))
                map.names.push_back({std::move(name), number, -1, 0});
            continue;
        }
        const std::vector<std::string> cells = cellsOf(line);
        // The first bar line after other text is the header, and its names are not recorded; a
        // table placed straight after another continues it.
        if (!inTable) {
            inTable = true;
            header = cells;
            continue;
        }
        if (!cells.empty() && cells[0].starts_with("---"))
            continue;
        const int row = static_cast<int>(map.rows.size());
        map.rows.push_back({section, header, cells, number});
        for (std::size_t c = 0; c < cells.size(); ++c)
            for (std::string& name : backticked(cells[c]))
                map.names.push_back({std::move(name), number, row, static_cast<int>(c)});
    }
    return map;
}

} // namespace mapcheck
