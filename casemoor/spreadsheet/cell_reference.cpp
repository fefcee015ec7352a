/*
 * Parses decimal indexes, row numbers and A1-style cell references, refusing a value as soon as it
 * passes the workbook limits so no running total can wrap. parseCellReference reads the column
 * letters itself, then hands the rest to parseRowNumber, which adds the "not zero" rule on top of
 * parseIndex.
 */
#include "spreadsheet/cell_reference.h"

#include "spreadsheet/workbook_limits.h"

namespace casemoor {

std::optional<std::uint32_t> parseIndex(std::string_view digits, std::uint32_t limit)
{
    if (digits.empty())
        return std::nullopt;
    // Held in 64 bits and checked after every digit, so it never exceeds limit * 10 + 9 and cannot
    // wrap, however many digits follow.
    std::uint64_t value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        if (value > limit)
            return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::optional<std::uint32_t> parseRowNumber(std::string_view digits)
{
    const auto row = parseIndex(digits, workbook_limits::kMaxRow);
    if (!row || *row == 0)
        return std::nullopt;
    return row;
}

std::optional<CellPosition> parseCellReference(std::string_view reference)
{
    std::size_t i = 0;
    std::uint32_t column = 0;
    for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z'; ++i) {
        // Letters count from 1 in base 26 with no zero digit: "AZ" is 1 * 26 + 26 = 52, "BA" is 2
        // * 26 + 1 = 53.
        column = column * 26 + static_cast<std::uint32_t>(reference[i] - 'A' + 1);
        if (column > workbook_limits::kMaxColumn)
            return std::nullopt;
    }
    // No leading letter, or a lower-case one, leaves the column at 0 and the reference is refused.
    if (column == 0)
        return std::nullopt;
    const auto row = parseRowNumber(reference.substr(i));
    if (!row)
        return std::nullopt;
    return CellPosition{*row, column};
}

} // namespace casemoor
