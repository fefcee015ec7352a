#pragma once
// The map read as markdown: every name in backticks outside fenced blocks,
// with the line, table row and cell it stands in.
#include <string>
#include <string_view>
#include <vector>

namespace mapcheck {

struct MapRow {
    std::string section;             // the "## " heading above it
    std::vector<std::string> header; // its table's header cells
    std::vector<std::string> cells;
    int line;
};

struct MapName {
    std::string text;
    int line;
    int row;  // index into MapText::rows, or -1 outside tables
    int cell; // the cell of that row it stands in
};

struct MapText {
    std::vector<MapRow> rows;
    std::vector<MapName> names;
};

MapText readMap(std::string_view text);
std::vector<std::string> backticked(std::string_view text);
std::string trimmed(std::string_view text);

} // namespace mapcheck
