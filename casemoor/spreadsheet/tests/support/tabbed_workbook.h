#pragma once
// Handmade .xlsx workbooks of several sheets, for the rule of which one is
// worksheet 1.
#include <cstddef>
#include <string>
#include <vector>

namespace casemoor::testing {

// One tab of a handmade workbook: its relationship type (the last segment,
// or a whole type of another namespace) and the text of A1, none for an
// empty sheet.
struct Tab {
    std::string type;
    const char* a1;
};

inline const std::string kMacroSheet = "http://schemas.microsoft.com/office/2006/relationships/xlMacrosheet";

// A workbook of `tabs` in tab order whose relationships list them in the
// order `listed` (tab indexes), under the transitional or strict names.
std::string tabbedWorkbook(const std::vector<Tab>& tabs, const std::vector<std::size_t>& listed, bool strict);

} // namespace casemoor::testing
