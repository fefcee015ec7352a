#pragma once
// The cells of worksheet 1 as read from a workbook file: each non-empty cell's
// value as the text the spreadsheet shows for it (numbers as their decimal
// text, dates as "2011-1-7", formulas as their stored result), and a number
// cell's value itself. Read-only; built once by a reader, then looked up in
// logarithmic time.
#include "spreadsheet/workbook.h"

#include <QString>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace casemoor {

class WorkbookCells {
public:
    // Row and column count from 1. Empty for an empty or missing cell.
    // Throws WorkbookError for a formula cell whose file holds no result or
    // a stale one (what a spreadsheet shows there is unknown until one
    // recalculates it), and for an error value ("#DIV/0!"), naming the cell.
    QString text(int row, int column) const;
    // The value of a number cell (its text is that value rounded to 15
    // digits); nothing for other cells.
    std::optional<double> number(int row, int column) const;
    // The cell as the file writes it, for messages that quote it: a number
    // as its digits stand in the file ("9007199254740993", where the shown
    // text has 15 digits), any other cell its text.
    QString writtenText(int row, int column) const;
    std::size_t size() const { return cells_.size(); }

    // Building: a later value of the same cell replaces an earlier one. An
    // empty text is a cell only when it is a formula's result.
    // Throws WorkbookError past the cell cap or the cap on all cells' text.
    enum class Source : std::uint8_t { Value, Formula };
    void add(std::uint32_t row, std::uint32_t column, std::string utf8, Source source = Source::Value);
    // `written` is the number as the file writes it, when that differs from
    // the shown text.
    void addNumber(std::uint32_t row, std::uint32_t column, std::string utf8, double value,
                   Source source = Source::Value, std::string_view written = {});
    // An error value such as "#N/A", typed or a formula's result.
    void addError(std::uint32_t row, std::uint32_t column, std::string code);
    void addFormulaWithoutResult(std::uint32_t row, std::uint32_t column);
    void finish();

private:
    enum class Kind : std::uint8_t { Text, Number, FormulaWithoutResult, Error };
    struct Cell {
        std::uint64_t key;
        std::string text; // the shown text, then the written one where it differs
        double number = 0;
        Kind kind = Kind::Text;
        Source source = Source::Value;
        std::uint32_t shownBytes = UINT32_MAX; // where the written text starts
    };
    void push(std::uint32_t row, std::uint32_t column, Cell cell);
    const Cell* find(int row, int column) const;

    std::vector<Cell> cells_;
    std::uint64_t textBytes_ = 0;
    bool sorted_ = true;
};

// The refusal of a cell whose formula has no stored result a reader can
// trust, where one is needed.
WorkbookError formulaWithoutResult(int row, int column);

} // namespace casemoor
