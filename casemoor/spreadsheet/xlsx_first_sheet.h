#pragma once
// Worksheet 1 of an .xlsx workbook as a spreadsheet counts it, one rule for
// the reader and the template workbook: the first tab in tab order whose
// relationship is a worksheet, chart, dialog and macro sheets passed over.
#include "spreadsheet/xlsx_relationships.h"

#include <pugixml.hpp>

#include <string>
#include <vector>

namespace casemoor::xlsx {

// The relationship id of each sheet of `workbook` (the workbook part's root
// element), in tab order; empty for a sheet without one.
std::vector<std::string> sheetTabs(const pugi::xml_node& workbook);
// The path of worksheet 1. The order of the relationship list is free, so it
// only serves a workbook whose tabs name no worksheet.
std::string firstWorksheetPath(const std::vector<std::string>& tabs, const std::vector<Relationship>& rels);

} // namespace casemoor::xlsx
