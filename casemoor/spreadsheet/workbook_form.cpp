/*
 * Builds a one-sheet .xlsx package from a form that is set up in memory. The setters only record
 * state: cells in a map keyed by (row, column), plus merges, widths, heights, hidden rows and
 * columns, the freeze point and the print settings. Nothing is written until saveAs. saveAs
 * gathers each distinct CellStyle into one list, with the default style first. It then generates
 * the worksheet, workbook, styles, content-types and relationship parts as pugixml documents and
 * passes them to writeWorkbookPackage. The style list ties the parts together: a style's position
 * in it is both its cellXfs entry in styles.xml and the cell's s attribute in the sheet.
 */
#include "spreadsheet/workbook_form.h"

#include "spreadsheet/workbook.h"
#include "spreadsheet/workbook_package.h"
#include "spreadsheet/xlsx_xml.h"

#include <algorithm>
#include <pugixml.hpp>
#include <tuple>

namespace casemoor {

namespace {

const char* const kMain = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
const char* const kRelations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
const char* const kPackageRelations = "http://schemas.openxmlformats.org/package/2006/relationships";
// Every font written to styles.xml carries this one name; fonts differ only in size and boldness.
const char* const kFontName = "宋体";
constexpr int kA3 = 8;
constexpr int kTwoDecimals = 2; // built-in number format "0.00"

// Each part is the serialized document with a UTF-8 XML declaration in front of it.
std::string text(const pugi::xml_document& doc)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n" + xlsx::xmlText(doc);
}

std::string utf8(const QString& s)
{
    return s.toStdString();
}

std::string ref(int row, int column)
{
    return utf8(workbookCellName(row, column));
}

std::string rangeRef(const CellRange& r)
{
    return ref(r.firstRow, r.firstColumn) + ":" + ref(r.lastRow, r.lastColumn);
}

// Puts a dollar sign before every column and row, giving "$col$row:$col$row", which the print-area
// defined name uses so the range does not shift.
std::string absoluteRef(const CellRange& r)
{
    auto one = [](int row, int column) {
        return utf8(QStringLiteral("$%1$%2").arg(workbookColumnName(column)).arg(row));
    };
    return one(r.firstRow, r.firstColumn) + ":" + one(r.lastRow, r.lastColumn);
}

// Keeps at most ten significant digits, so 13.5 gives "13.5" and 9 gives "9", with no trailing
// zeros.
std::string number(double value)
{
    return utf8(QString::number(value, 'g', 10));
}

// Returns the position of an equal item, or appends the item and returns the new last index. Equal
// items therefore share one index. The search is linear, which matters only with many distinct
// items.
template <typename T>
int indexOf(std::vector<T>& list, const T& item)
{
    const auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end())
        return static_cast<int>(it - list.begin());
    list.push_back(item);
    return static_cast<int>(list.size()) - 1;
}

const char* alignName(CellAlign align)
{
    switch (align) {
    case CellAlign::Left:
        return "left";
    case CellAlign::Center:
        return "center";
    case CellAlign::Right:
        return "right";
    case CellAlign::General:
        break;
    }
    return "general";
}

// Every part's root element gets its namespace as the default xmlns, so child elements need no
// prefix.
pugi::xml_node root(pugi::xml_document& doc, const char* name, const char* ns)
{
    pugi::xml_node node = doc.append_child(name);
    node.append_attribute("xmlns") = ns;
    return node;
}

// The font list starts with the default size, not bold, so font 0 is the default font. Each style
// then adds its (size, bold) pair once. cellXfs is written in the same order as `styles`, so xf
// number i describes styles[i].
std::string stylesXml(const std::vector<CellStyle>& styles)
{
    std::vector<std::pair<double, bool>> fonts{{CellStyle{}.fontSize, false}};
    for (const CellStyle& s : styles)
        indexOf(fonts, {s.fontSize, s.bold});

    pugi::xml_document doc;
    pugi::xml_node sheet = root(doc, "styleSheet", kMain);
    pugi::xml_node fontList = sheet.append_child("fonts");
    fontList.append_attribute("count") = static_cast<int>(fonts.size());
    for (const auto& [size, bold] : fonts) {
        pugi::xml_node font = fontList.append_child("font");
        if (bold)
            font.append_child("b");
        font.append_child("sz").append_attribute("val") = number(size).c_str();
        font.append_child("name").append_attribute("val") = kFontName;
        font.append_child("charset").append_attribute("val") = 134;
    }
    pugi::xml_node fills = sheet.append_child("fills");
    fills.append_attribute("count") = 2;
    for (const char* pattern : {"none", "gray125"})
        fills.append_child("fill").append_child("patternFill").append_attribute("patternType") = pattern;
    pugi::xml_node borders = sheet.append_child("borders");
    borders.append_attribute("count") = 2;
    // Border 0 has no lines. Border 1 has thin lines on left, right, top and bottom, with the
    // diagonal left empty. borderId picks one of the two from s.border.
    for (const bool ruled : {false, true}) {
        pugi::xml_node border = borders.append_child("border");
        for (const char* side : {"left", "right", "top", "bottom", "diagonal"}) {
            pugi::xml_node edge = border.append_child(side);
            if (ruled && std::string(side) != "diagonal") {
                edge.append_attribute("style") = "thin";
                edge.append_child("color").append_attribute("indexed") = 64;
            }
        }
    }
    pugi::xml_node styleXfs = sheet.append_child("cellStyleXfs");
    styleXfs.append_attribute("count") = 1;
    pugi::xml_node normal = styleXfs.append_child("xf");
    for (const char* a : {"numFmtId", "fontId", "fillId", "borderId"})
        normal.append_attribute(a) = 0;

    pugi::xml_node xfs = sheet.append_child("cellXfs");
    xfs.append_attribute("count") = static_cast<int>(styles.size());
    for (const CellStyle& s : styles) {
        pugi::xml_node xf = xfs.append_child("xf");
        xf.append_attribute("numFmtId") = s.twoDecimals ? kTwoDecimals : 0;
        // This lookup always finds an existing entry, because the loop above already added every
        // style's pair. The font count written earlier therefore stays correct.
        xf.append_attribute("fontId") = indexOf(fonts, {s.fontSize, s.bold});
        xf.append_attribute("fillId") = 0;
        xf.append_attribute("borderId") = s.border ? 1 : 0;
        xf.append_attribute("xfId") = 0;
        xf.append_attribute("applyNumberFormat") = s.twoDecimals ? 1 : 0;
        xf.append_attribute("applyFont") = 1;
        xf.append_attribute("applyBorder") = s.border ? 1 : 0;
        xf.append_attribute("applyAlignment") = 1;
        pugi::xml_node alignment = xf.append_child("alignment");
        // A General alignment writes no horizontal attribute at all. Vertical centring is written
        // for every style.
        if (s.align != CellAlign::General)
            alignment.append_attribute("horizontal") = alignName(s.align);
        alignment.append_attribute("vertical") = "center";
        if (s.stacked)
            alignment.append_attribute("textRotation") = 255;
        if (s.wrap)
            alignment.append_attribute("wrapText") = 1;
        if (s.shrink)
            alignment.append_attribute("shrinkToFit") = 1;
    }
    pugi::xml_node cellStyles = sheet.append_child("cellStyles");
    cellStyles.append_attribute("count") = 1;
    pugi::xml_node normalStyle = cellStyles.append_child("cellStyle");
    normalStyle.append_attribute("name") = "Normal";
    normalStyle.append_attribute("xfId") = 0;
    normalStyle.append_attribute("builtinId") = 0;
    return text(doc);
}

// Declares the three parts saveAs writes, plus defaults for .rels and .xml. No shared-strings part
// is declared, because text cells are written inline in the sheet.
std::string contentTypesXml()
{
    pugi::xml_document doc;
    pugi::xml_node types = root(doc, "Types", "http://schemas.openxmlformats.org/package/2006/content-types");
    const char* const prefix = "application/vnd.openxmlformats-";
    const std::tuple<const char*, const char*, const char*, std::string> entries[] = {
        {"Default", "Extension", "rels", std::string(prefix) + "package.relationships+xml"},
        {"Default", "Extension", "xml", "application/xml"},
        {"Override", "PartName", "/xl/workbook.xml",
         std::string(prefix) + "officedocument.spreadsheetml.sheet.main+xml"},
        {"Override", "PartName", "/xl/worksheets/sheet1.xml",
         std::string(prefix) + "officedocument.spreadsheetml.worksheet+xml"},
        {"Override", "PartName", "/xl/styles.xml", std::string(prefix) + "officedocument.spreadsheetml.styles+xml"},
    };
    for (const auto& [element, key, value, type] : entries) {
        pugi::xml_node e = types.append_child(element);
        e.append_attribute(key) = value;
        e.append_attribute("ContentType") = type.c_str();
    }
    return text(doc);
}

// Ids are numbered rId1, rId2 and so on, in the order given. workbookXml relies on this: it names
// the sheet "rId1", so the worksheet must be the first target of the workbook relationships.
std::string relationshipsXml(const std::vector<std::pair<const char*, const char*>>& targets)
{
    pugi::xml_document doc;
    pugi::xml_node rels = root(doc, "Relationships", kPackageRelations);
    int id = 0;
    for (const auto& [type, target] : targets) {
        pugi::xml_node r = rels.append_child("Relationship");
        r.append_attribute("Id") = ("rId" + std::to_string(++id)).c_str();
        r.append_attribute("Type") = (std::string(kRelations) + "/" + type).c_str();
        r.append_attribute("Target") = target;
    }
    return text(doc);
}

} // namespace

WorkbookForm::WorkbookForm(QString sheetName) : sheetName_(std::move(sheetName)) {}

// operator[] creates a missing cell as Empty with the default style. Any call here therefore adds
// a cell, and with it a row, to the sheet.
WorkbookForm::Cell& WorkbookForm::cell(int row, int column)
{
    return cells_[{row, column}];
}

void WorkbookForm::setText(int row, int column, const QString& text, const CellStyle& style)
{
    // Replaces the whole cell, so a formula previously set here is cleared.
    cell(row, column) = {Cell::Kind::Text, text, {}, style};
}

void WorkbookForm::setInteger(int row, int column, qint64 value, const CellStyle& style)
{
    // The number is kept as its decimal digits and written unchanged as the cell's value.
    cell(row, column) = {Cell::Kind::Integer, QString::number(value), {}, style};
}

void WorkbookForm::setTextFormula(int row, int column, const QString& formula, const QString& shown,
                                  const CellStyle& style)
{
    // The formula goes into the formula field, and `shown` is stored as the cell's text. The sheet
    // writes that text as the cached value.
    cell(row, column) = {Cell::Kind::Formula, shown, formula, style};
}

void WorkbookForm::setStyle(int row, int column, const CellStyle& style)
{
    cell(row, column).style = style;
}

// The first cell's style is read once, before the loop. This creates that cell if it is missing,
// and copies its style to every cell of the range, creating them too. A 2×3 range yields six
// cells. Style the first cell before merging; a later setStyle on another cell overrides the copy.
void WorkbookForm::merge(const CellRange& range)
{
    const CellStyle style = cell(range.firstRow, range.firstColumn).style;
    for (int row = range.firstRow; row <= range.lastRow; ++row)
        for (int column = range.firstColumn; column <= range.lastColumn; ++column)
            setStyle(row, column, style);
    merges_.push_back(range);
}

void WorkbookForm::setColumnWidth(int column, double characters)
{
    columnWidths_[column] = characters;
}

void WorkbookForm::hideColumn(int column)
{
    hiddenColumns_.insert(column);
}

void WorkbookForm::setRowHeight(int row, double points)
{
    rowHeights_[row] = points;
}

void WorkbookForm::hideRow(int row)
{
    hiddenRows_.insert(row);
}

void WorkbookForm::freezeAt(int row, int column)
{
    frozenAt_ = {row, column};
}

void WorkbookForm::setPrintFit(int pagesHigh)
{
    pagesHigh_ = pagesHigh;
}

void WorkbookForm::setPrintTitleRows(int firstRow, int lastRow)
{
    titleRows_ = {firstRow, lastRow};
}

void WorkbookForm::setPrintArea(const CellRange& range)
{
    printArea_ = range;
}

// `styles` must hold every cell's style. saveAs builds it that way, and a style absent from the
// list would yield an index past its end.
std::string WorkbookForm::sheetXml(const std::vector<CellStyle>& styles) const
{
    pugi::xml_document doc;
    pugi::xml_node sheet = root(doc, "worksheet", kMain);
    sheet.append_attribute("xmlns:r") = kRelations;
    // Fit to page is switched on whenever setPrintFit was called, even with 0. The pageSetup
    // element further down carries the page counts.
    if (pagesHigh_)
        sheet.append_child("sheetPr").append_child("pageSetUpPr").append_attribute("fitToPage") = 1;

    pugi::xml_node view = sheet.append_child("sheetViews").append_child("sheetView");
    view.append_attribute("workbookViewId") = 0;
    // freezeAt(3, 2) gives xSplit 1 and ySplit 2, with top-left cell at row 3, column 2, and pane
    // "bottomRight". A column of 1 drops xSplit and picks "bottomLeft"; a row of 1 drops ySplit.
    if (frozenAt_) {
        const auto [row, column] = *frozenAt_;
        const char* paneName = column > 1 ? (row > 1 ? "bottomRight" : "topRight") : "bottomLeft";
        pugi::xml_node pane = view.append_child("pane");
        if (column > 1)
            pane.append_attribute("xSplit") = column - 1;
        if (row > 1)
            pane.append_attribute("ySplit") = row - 1;
        pane.append_attribute("topLeftCell") = ref(row, column).c_str();
        pane.append_attribute("activePane") = paneName;
        pane.append_attribute("state") = "frozen";
        pugi::xml_node selection = view.append_child("selection");
        selection.append_attribute("pane") = paneName;
        selection.append_attribute("activeCell") = ref(row, column).c_str();
        selection.append_attribute("sqref") = ref(row, column).c_str();
    }
    sheet.append_child("sheetFormatPr").append_attribute("defaultRowHeight") = "13.5";

    // Writes one col element per hidden or sized column. A hidden column without its own width is
    // written with width 9.
    std::set<int> columns = hiddenColumns_;
    for (const auto& [column, width] : columnWidths_)
        columns.insert(column);
    if (!columns.empty()) {
        pugi::xml_node cols = sheet.append_child("cols");
        for (const int column : columns) {
            pugi::xml_node c = cols.append_child("col");
            c.append_attribute("min") = column;
            c.append_attribute("max") = column;
            const auto width = columnWidths_.find(column);
            c.append_attribute("width") = number(width == columnWidths_.end() ? 9 : width->second).c_str();
            c.append_attribute("customWidth") = 1;
            if (hiddenColumns_.count(column))
                c.append_attribute("hidden") = 1;
        }
    }

    // Rows come from hidden rows, sized rows and rows holding cells. This gives each a single row
    // element in ascending order.
    std::set<int> rows = hiddenRows_;
    for (const auto& [row, height] : rowHeights_)
        rows.insert(row);
    for (const auto& [at, c] : cells_)
        rows.insert(at.first);
    pugi::xml_node data = sheet.append_child("sheetData");
    for (const int row : rows) {
        pugi::xml_node r = data.append_child("row");
        r.append_attribute("r") = row;
        if (const auto height = rowHeights_.find(row); height != rowHeights_.end()) {
            r.append_attribute("ht") = number(height->second).c_str();
            r.append_attribute("customHeight") = 1;
        }
        if (hiddenRows_.count(row))
            r.append_attribute("hidden") = 1;
        // The map orders keys by row, then column. Starting at (row, 0) and stopping when the row
        // changes therefore visits exactly this row's cells, left to right.
        for (auto it = cells_.lower_bound({row, 0}); it != cells_.end() && it->first.first == row; ++it) {
            const Cell& cell = it->second;
            pugi::xml_node c = r.append_child("c");
            c.append_attribute("r") = ref(row, it->first.second).c_str();
            // The default style sits at index 0 and is left implicit, so unstyled cells get no s
            // attribute.
            const auto style = std::find(styles.begin(), styles.end(), cell.style) - styles.begin();
            if (style != 0)
                c.append_attribute("s") = static_cast<int>(style);
            switch (cell.kind) {
            case Cell::Kind::Empty:
                break;
            case Cell::Kind::Text: {
                // Text is written inline, with spaces preserved, rather than through a
                // shared-string table.
                c.append_attribute("t") = "inlineStr";
                pugi::xml_node t = c.append_child("is").append_child("t");
                t.append_attribute("xml:space") = "preserve";
                t.text() = utf8(cell.text).c_str();
                break;
            }
            case Cell::Kind::Integer:
                c.append_child("v").text() = utf8(cell.text).c_str();
                break;
            case Cell::Kind::Formula:
                // A "str" cell holds the formula and its shown text as the cached value. The
                // cached value is what readers see until recalculation.
                c.append_attribute("t") = "str";
                c.append_child("f").text() = utf8(cell.formula).c_str();
                c.append_child("v").text() = utf8(cell.text).c_str();
                break;
            }
        }
    }

    if (!merges_.empty()) {
        pugi::xml_node merges = sheet.append_child("mergeCells");
        merges.append_attribute("count") = static_cast<int>(merges_.size());
        for (const CellRange& m : merges_)
            merges.append_child("mergeCell").append_attribute("ref") = rangeRef(m).c_str();
    }
    pugi::xml_node options = sheet.append_child("printOptions");
    options.append_attribute("horizontalCentered") = 1;
    pugi::xml_node margins = sheet.append_child("pageMargins");
    // Fixed margins in inches, written on every sheet whether or not print setup was asked for.
    for (const auto& [side, inches] : {std::pair{"left", "0.4"},
                                       {"right", "0.4"},
                                       {"top", "0.5"},
                                       {"bottom", "0.5"},
                                       {"header", "0.3"},
                                       {"footer", "0.3"}})
        margins.append_attribute(side) = inches;
    if (pagesHigh_) {
        pugi::xml_node setup = sheet.append_child("pageSetup");
        // A3 landscape, one page wide, and `pagesHigh` pages tall.
        setup.append_attribute("paperSize") = kA3;
        setup.append_attribute("orientation") = "landscape";
        setup.append_attribute("fitToWidth") = 1;
        setup.append_attribute("fitToHeight") = *pagesHigh_;
    }
    return text(doc);
}

std::string WorkbookForm::workbookXml() const
{
    pugi::xml_document doc;
    pugi::xml_node book = root(doc, "workbook", kMain);
    book.append_attribute("xmlns:r") = kRelations;
    pugi::xml_node sheet = book.append_child("sheets").append_child("sheet");
    sheet.append_attribute("name") = utf8(sheetName_).c_str();
    sheet.append_attribute("sheetId") = 1;
    // Matches rId1, the first relationship saveAs writes for the workbook: the worksheet.
    sheet.append_attribute("r:id") = "rId1";
    // The sheet name is quoted and apostrophes inside it are doubled. A name Bob's becomes
    // 'Bob''s'!, the prefix both defined names need.
    const std::string quoted = "'" + utf8(QString(sheetName_).replace(u'\'', QStringLiteral("''"))) + "'!";
    std::vector<std::pair<const char*, std::string>> names;
    if (printArea_)
        names.emplace_back("_xlnm.Print_Area", quoted + absoluteRef(*printArea_));
    if (titleRows_)
        names.emplace_back("_xlnm.Print_Titles",
                           quoted + utf8(QStringLiteral("$%1:$%2").arg(titleRows_->first).arg(titleRows_->second)));
    if (!names.empty()) {
        pugi::xml_node defined = book.append_child("definedNames");
        for (const auto& [name, value] : names) {
            pugi::xml_node n = defined.append_child("definedName");
            n.append_attribute("name") = name;
            // localSheetId 0 scopes each name to the single sheet.
            n.append_attribute("localSheetId") = 0;
            n.text() = value.c_str();
        }
    }
    // Formulas show their template text until recalculated on opening.
    book.append_child("calcPr").append_attribute("fullCalcOnLoad") = 1;
    return text(doc);
}

void WorkbookForm::saveAs(const QString& path) const
{
    // The default style is put first, so it gets index 0 and xf 0. Each cell then adds its style
    // once. The same list feeds both sheetXml and stylesXml, keeping s attributes and cellXfs in
    // step.
    std::vector<CellStyle> styles{CellStyle{}};
    for (const auto& [at, c] : cells_)
        indexOf(styles, c.style);
    // The parts go into the package in this order, with the content types first.
    writeWorkbookPackage(path,
                         {
                             {"[Content_Types].xml", contentTypesXml()},
                             {"_rels/.rels", relationshipsXml({{"officeDocument", "xl/workbook.xml"}})},
                             {"xl/workbook.xml", workbookXml()},
                             {"xl/_rels/workbook.xml.rels",
                              relationshipsXml({{"worksheet", "worksheets/sheet1.xml"}, {"styles", "styles.xml"}})},
                             {"xl/worksheets/sheet1.xml", sheetXml(styles)},
                             {"xl/styles.xml", stylesXml(styles)},
                         });
}

} // namespace casemoor
