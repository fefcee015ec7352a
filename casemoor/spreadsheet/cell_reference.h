#pragma once
// Cell references ("BA23") and row numbers of a worksheet, parsed with
// overflow checks: anything beyond the last row or column a spreadsheet has
// is not a reference.
#include <cstdint>
#include <optional>
#include <string_view>

namespace casemoor {

struct CellPosition {
    std::uint32_t row = 0;    // from 1
    std::uint32_t column = 0; // from 1
};

std::optional<CellPosition> parseCellReference(std::string_view reference);
// A row number from 1 to the last row, digits only.
std::optional<std::uint32_t> parseRowNumber(std::string_view digits);
// A non-negative decimal index, digits only, up to `limit`.
std::optional<std::uint32_t> parseIndex(std::string_view digits, std::uint32_t limit);

} // namespace casemoor
