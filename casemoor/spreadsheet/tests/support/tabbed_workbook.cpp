/*
 * Builds a minimal .xlsx in memory for the first-worksheet rule. Each tab gets its own sheet part,
 * and the workbook part's <sheets> list always follows tab order. The relationships part lists
 * only the tabs named in `listed`, in that order, so a reader that went by relationship order
 * would pick a different sheet from one that goes by tab order.
 */
#include "support/tabbed_workbook.h"

#include "testing/handmade_zip.h"

namespace casemoor::testing {

std::string tabbedWorkbook(const std::vector<Tab>& tabs, const std::vector<std::size_t>& listed, bool strict)
{
    const std::string main = strict ? "http://purl.oclc.org/ooxml/spreadsheetml/main"
                                    : "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rel = strict ? "http://purl.oclc.org/ooxml/officeDocument/relationships"
                                   : "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    std::vector<ZipEntry> parts;
    std::string sheets;
    std::string rels = "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">";
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        const std::string n = std::to_string(i + 1);
        // Tab i is named "T" followed by i + 1, with sheet ID and relationship ID i + 1. The r:id
        // links each <sheet> to its part whatever order the relationships are written in.
        sheets += "<sheet name=\"T" + n + "\" sheetId=\"" + n + "\" r:id=\"rId" + n + "\"/>";
        const std::string cells = tabs[i].a1 ? "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>" +
                                                   std::string(tabs[i].a1) + "</t></is></c></row>"
                                             : std::string();
        parts.push_back({"xl/sheets/sheet" + n + ".xml",
                         "<worksheet xmlns=\"" + main + "\"><sheetData>" + cells + "</sheetData></worksheet>"});
    }
    // Each entry must be an index into `tabs`. A tab that is left out of `listed` has a <sheet>
    // but no relationship.
    for (const std::size_t i : listed) {
        const std::string n = std::to_string(i + 1);
        const std::string& type = tabs[i].type;
        // A type without '/' is a segment under the chosen namespace, such as "worksheet". A whole
        // URI such as kMacroSheet is used as it stands, even in a strict workbook.
        rels += "<Relationship Id=\"rId" + n + "\" Type=\"" +
                (type.find('/') == std::string::npos ? rel + "/" + type : type) + "\" Target=\"sheets/sheet" + n +
                ".xml\"/>";
    }
    parts.push_back({"xl/workbook.xml", "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel + "\"><sheets>" + sheets +
                                            "</sheets></workbook>"});
    parts.push_back({"xl/_rels/workbook.xml.rels", rels + "</Relationships>"});
    return handmadeZip(parts);
}

} // namespace casemoor::testing
