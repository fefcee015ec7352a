#pragma once
// The cells of worksheet 1 as read from a workbook file: each non-empty cell's
// value as the text the spreadsheet shows for it (numbers as their decimal
// text, dates as "2011-1-7", formulas as their stored result). Read-only;
// built once by a reader, then looked up in logarithmic time.
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

namespace casemoor {

class WorkbookCells {
public:
    // Row and column count from 1. Empty for an empty or missing cell.
    QString text(int row, int column) const;
    std::size_t size() const { return cells_.size(); }

    // Building: a later value of the same cell replaces an earlier one.
    // Throws WorkbookError past the cell cap.
    void add(std::uint32_t row, std::uint32_t column, std::string utf8);
    void finish();

private:
    struct Cell {
        std::uint64_t key;
        std::string text;
    };
    std::vector<Cell> cells_;
    bool sorted_ = true;
};

} // namespace casemoor
