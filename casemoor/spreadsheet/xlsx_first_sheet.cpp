/*
 * Finds worksheet 1 of an .xlsx workbook. sheetTabs collects each sheet's relationship id in tab
 * order. firstWorksheetPath returns the target of the first of those ids that is a worksheet
 * relationship; failing that, it takes any worksheet relationship, and then a fixed path.
 */
#include "spreadsheet/xlsx_first_sheet.h"

#include "spreadsheet/xlsx_xml.h"

#include <cstring>

namespace casemoor::xlsx {

std::vector<std::string> sheetTabs(const pugi::xml_node& workbook)
{
    std::vector<std::string> tabs;
    for (pugi::xml_node sheet : child(workbook, "sheets").children()) {
        if (sheet.type() != pugi::node_element || !named(sheet, "sheet"))
            continue;
        std::string id;
        for (pugi::xml_attribute a : sheet.attributes()) {
            const char* attribute = a.name();
            // An attribute is taken as the id when its name ends in ":id" with at least one
            // character before it, whatever the prefix (for example "r:id"). A later match
            // overwrites an earlier one.
            const std::size_t n = std::strlen(attribute);
            if (n > 3 && std::strcmp(attribute + n - 3, ":id") == 0)
                id = a.value();
        }
        tabs.push_back(std::move(id));
    }
    return tabs;
}

std::string firstWorksheetPath(const std::vector<std::string>& tabs, const std::vector<Relationship>& rels)
{
    for (const std::string& id : tabs)
        if (!id.empty())
            if (auto path = target(rels, "worksheet", id))
                return *path;
    return target(rels, "worksheet").value_or("xl/worksheets/sheet1.xml");
}

} // namespace casemoor::xlsx
