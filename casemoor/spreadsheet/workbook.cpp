/*
 * Reads and edits worksheet 1 of a workbook held in memory. open tells the file kind by its
 * leading bytes. A package is kept as its list of parts, with the chosen worksheet parsed into a
 * pugixml document and the shared strings loaded beside it; an .xls file is read once into
 * WorkbookCells and stays read-only. Every write goes through cellForWriting, which finds or
 * inserts the row and cell elements in number order and empties the cell before the caller adds a
 * value. saveAs serialises the edited worksheet back into its part and writes all parts out, the
 * others byte for byte as read.
 */
#include "spreadsheet/workbook.h"

#include "spreadsheet/cell_reference.h"
#include "spreadsheet/workbook_cells.h"
#include "spreadsheet/workbook_file.h"
#include "spreadsheet/workbook_package.h"
#include "spreadsheet/xls_reader.h"
#include "spreadsheet/xlsx_first_sheet.h"
#include "spreadsheet/xlsx_package.h"
#include "spreadsheet/xlsx_relationships.h"
#include "spreadsheet/xlsx_xml.h"

#include <pugixml.hpp>

#include <QList>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace casemoor {
namespace {

// Prepends the UTF-8 XML declaration to a part's body, so each template part begins as a saved
// part would.
std::string blankPart(const char* body)
{
    return std::string("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n") + body;
}

// The five parts of a minimal package: content types, the package relationship to xl/workbook.xml,
// a workbook listing one sheet tab, its relationship rId1 to worksheets/sheet1.xml, and that
// worksheet with an empty sheetData, which is what loadPackage needs to find and accept a sheet.
WorkbookPackage blankPackage()
{
    return {
        {"[Content_Types].xml",
         blankPart(
             "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
             "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
             "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
             "<Override PartName=\"/xl/workbook.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml\"/>"
             "<Override PartName=\"/xl/worksheets/sheet1.xml\" "
             "ContentType=\"application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml\"/>"
             "</Types>")},
        {"_rels/.rels",
         blankPart("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                   "<Relationship Id=\"rId1\" "
                   "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
                   "Target=\"xl/workbook.xml\"/>"
                   "</Relationships>")},
        {"xl/workbook.xml",
         blankPart("<workbook xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\" "
                   "xmlns:r=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships\">"
                   "<sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>")},
        {"xl/_rels/workbook.xml.rels",
         blankPart("<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                   "<Relationship Id=\"rId1\" "
                   "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet\" "
                   "Target=\"worksheets/sheet1.xml\"/>"
                   "</Relationships>")},
        {"xl/worksheets/sheet1.xml",
         blankPart("<worksheet "
                   "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"><sheetData/></worksheet>")},
    };
}

QString fromUtf8(const char* text)
{
    return QString::fromUtf8(text);
}

// The namespace prefix of a node's name with its colon, so new elements match their parent:
// "x:sheetData" gives "x:", an unprefixed "sheetData" gives "".
std::string prefixOf(const pugi::xml_node& node)
{
    const std::string name = node.name();
    const auto colon = name.rfind(':');
    return colon == std::string::npos ? std::string() : name.substr(0, colon + 1);
}

// Rows in a sheet and cells in a row stand in number order: the child named
// `name` whose number is `wanted`, or else the first one past it (null at the
// end). Children without a number are passed over.
struct OrderedChild {
    pugi::xml_node found;
    pugi::xml_node after;
};

template <class NumberOf>
OrderedChild orderedChild(pugi::xml_node parent, const char* name, int wanted, NumberOf numberOf)
{
    // Relies on the children already standing in order: the scan stops at the first number above
    // `wanted`, so nothing after that child is looked at.
    for (pugi::xml_node n : parent.children()) {
        if (n.type() != pugi::node_element || !xlsx::named(n, name))
            continue;
        const std::optional<int> at = numberOf(n);
        if (!at)
            continue;
        if (*at == wanted)
            return {n, {}};
        if (*at > wanted)
            return {{}, n};
    }
    return {};
}

// A new child, before `after` or at the end.
pugi::xml_node madeBefore(pugi::xml_node parent, const std::string& name, pugi::xml_node after)
{
    return after ? parent.insert_child_before(name.c_str(), after) : parent.append_child(name.c_str());
}

// Cell text as XML 1.0 allows it: controls other than tab, line feed and
// carriage return, the noncharacters U+FFFE and U+FFFF and unpaired
// surrogates are dropped, so are DEL and C1, which the standard discourages
// and spreadsheet programs refuse. This is only what the format can carry:
// what a stored text may hold is the callers' rule (upward/stored_text_cell.h).
std::string cellText(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    for (const char32_t c : text.toUcs4()) { // an unpaired surrogate reads as U+FFFD
        const bool forbidden =
            (c < 0x20 && c != 0x09 && c != 0x0A && c != 0x0D) || (c >= 0x7F && c <= 0x9F) || c == 0xFFFE || c == 0xFFFF;
        if (!forbidden)
            kept.append(QString::fromUcs4(&c, 1));
    }
    // toStdString converts to UTF-8, the encoding the XML text is stored in.
    return kept.toStdString();
}

using xlsx::child;
using xlsx::collectText;
using xlsx::named;

} // namespace

// Holds one of two states chosen by open: legacy with legacyCells filled, or the package fields
// below; only the package state can be written or saved.
struct Workbook::Impl {
    bool legacy = false;
    WorkbookCells legacyCells;

    // Every part of the package as name and bytes, in the order read; saveAs writes them all, with
    // the bytes at sheetPath replaced by the serialised sheet.
    WorkbookPackage entries;
    std::string sheetPath;
    pugi::xml_document sheet;
    // The text of each si element of the shared strings part, in order, so a cell of type "s" with
    // value 2 reads sharedStrings[2].
    std::vector<QString> sharedStrings;

    // Linear search by exact part name; the pointer is into entries, which are not added to or
    // removed from after loading.
    std::string* entry(const std::string& name)
    {
        for (auto& [n, data] : entries)
            if (n == name)
                return &data;
        return nullptr;
    }

    // parse_declaration keeps the XML declaration as a node of the document, and
    // parse_ws_pcdata_single keeps a whitespace-only text node when it is an element's only child,
    // so a cell holding " " reads back as a space. A malformed part throws WorkbookError naming
    // the part.
    static pugi::xml_document parse(const std::string& data, const std::string& name)
    {
        pugi::xml_document doc;
        const auto result = doc.load_buffer(
            data.data(), data.size(), pugi::parse_default | pugi::parse_declaration | pugi::parse_ws_pcdata_single);
        if (!result)
            throw WorkbookError(QStringLiteral("工作簿部件 %1 无法解析").arg(fromUtf8(name.c_str())));
        return doc;
    }

    // The relationships of the workbook part.
    std::vector<xlsx::Relationship> workbookRelationships()
    {
        const std::string* rels = entry("xl/_rels/workbook.xml.rels");
        if (!rels)
            return {};
        return xlsx::relationshipsIn(parse(*rels, "xl/_rels/workbook.xml.rels").document_element(), "xl");
    }

    std::vector<std::string> sheetTabs()
    {
        const std::string* book = entry("xl/workbook.xml");
        if (!book)
            return {};
        return xlsx::sheetTabs(parse(*book, "xl/workbook.xml").document_element());
    }

    // Runs in dependency order: the workbook relationships and sheet tabs pick sheetPath, then
    // that part is parsed into sheet and must hold sheetData, else WorkbookError. Shared strings
    // are optional: with no relationship or no such part, sharedStrings stays empty and every "s"
    // cell reads as empty.
    void loadPackage()
    {
        const std::vector<xlsx::Relationship> rels = workbookRelationships();
        sheetPath = xlsx::firstWorksheetPath(sheetTabs(), rels);
        const std::string* data = entry(sheetPath);
        if (!data)
            throw WorkbookError(QStringLiteral("工作簿没有工作表"));
        sheet = parse(*data, sheetPath);
        if (!child(sheet.document_element(), "sheetData"))
            throw WorkbookError(QStringLiteral("工作表没有单元格区"));
        if (auto path = xlsx::target(rels, "sharedStrings"))
            if (const std::string* strings = entry(*path)) {
                const pugi::xml_document doc = parse(*strings, *path);
                // Only si elements count, so other nodes do not shift the indices cells refer to;
                // collectText gathers the whole item's text, runs included.
                for (pugi::xml_node si : doc.document_element().children()) {
                    if (si.type() != pugi::node_element || !named(si, "si"))
                        continue;
                    std::string text;
                    collectText(si, text);
                    sharedStrings.push_back(fromUtf8(text.c_str()));
                }
            }
    }

    // Null if the sheet has no sheetData, which loadPackage rules out for any loaded package.
    pugi::xml_node sheetData() const { return child(sheet.document_element(), "sheetData"); }

    // Scans every row whose r equals `row`, then its cells by the column parsed from their
    // reference, without assuming any order; a null node means no such cell. A row without r reads
    // as 0 and so never matches a row counted from 1.
    pugi::xml_node findCell(int row, int column) const
    {
        for (pugi::xml_node r : sheetData().children()) {
            if (r.type() != pugi::node_element || !named(r, "row"))
                continue;
            if (r.attribute("r").as_int() != row)
                continue;
            for (pugi::xml_node c : r.children()) {
                if (c.type() != pugi::node_element || !named(c, "c"))
                    continue;
                const auto ref = parseCellReference(c.attribute("r").value());
                if (ref && static_cast<int>(ref->column) == column)
                    return c;
            }
        }
        return {};
    }

    // The cell element, made in row and column order when missing, emptied
    // of its value but keeping its style.
    pugi::xml_node cellForWriting(int row, int column)
    {
        pugi::xml_node data = sheetData();
        const std::string prefix = prefixOf(data);
        // as_int gives 0 for a row without r, which orderedChild then passes over as lying below
        // any wanted row.
        const OrderedChild rowAt = orderedChild(
            data, "row", row, [](pugi::xml_node r) { return std::optional<int>(r.attribute("r").as_int()); });
        pugi::xml_node rowNode = rowAt.found;
        if (!rowNode) {
            // New rows and cells take the sheetData's prefix, so a package written with "x:"
            // elements gets "x:row" and "x:c".
            rowNode = madeBefore(data, prefix + "row", rowAt.after);
            rowNode.append_attribute("r") = row;
        }
        const OrderedChild cellAt = orderedChild(rowNode, "c", column, [](pugi::xml_node c) -> std::optional<int> {
            const auto at = parseCellReference(c.attribute("r").value());
            return at ? std::optional<int>(static_cast<int>(at->column)) : std::nullopt;
        });
        pugi::xml_node cell = cellAt.found;
        if (!cell) {
            cell = madeBefore(rowNode, prefix + "c", cellAt.after);
            // Row 57, column 50 gives r="AX57".
            cell.append_attribute("r") = workbookCellName(row, column).toStdString().c_str();
        }
        // Drops any old value, formula or inline text together, and the type with them, so the
        // caller's new value is the only content; s stays, so the cell keeps its format.
        while (pugi::xml_node n = cell.first_child())
            cell.remove_child(n);
        cell.remove_attribute("t");
        // Spans no longer cover the row once a cell lies outside them.
        rowNode.remove_attribute("spans");
        return cell;
    }

    // No t attribute means the default numeric type, so a v text such as "42" is read as a number.
    void setNumber(int row, int column, const QString& text)
    {
        checkWritable();
        pugi::xml_node cell = cellForWriting(row, column);
        const std::string prefix = prefixOf(cell);
        cell.append_child((prefix + "v").c_str()).text() = text.toStdString().c_str();
    }

    // Every mutator and saveAs calls this first, so a workbook read from .xls fails before
    // anything changes.
    void checkWritable() const
    {
        if (legacy)
            throw WorkbookError(QStringLiteral("旧格式工作簿只能读取"));
    }
};

Workbook::Workbook(std::unique_ptr<Impl> impl) : d_(std::move(impl)) {}
Workbook::Workbook(Workbook&&) noexcept = default;
Workbook& Workbook::operator=(Workbook&&) noexcept = default;
Workbook::~Workbook() = default;

// Goes through loadPackage like an opened file, so the blank package is found and parsed the same
// way.
Workbook Workbook::blank()
{
    auto impl = std::make_unique<Impl>();
    impl->entries = blankPackage();
    impl->loadPackage();
    return Workbook(std::move(impl));
}

namespace {

QString cannotRead(const QString& path)
{
    return QStringLiteral("无法读取工作簿 %1").arg(path);
}

} // namespace

Workbook Workbook::open(const QString& path)
{
    const std::string bytes = readWorkbookFile(path);
    auto impl = std::make_unique<Impl>();
    // The kind comes from the content, not the file name: a "PK" start is unpacked as a package,
    // the other signature read as .xls, anything else refused with WorkbookError.
    if (bytes.starts_with("PK")) {
        impl->entries = XlsxPackage(bytes).allParts();
        impl->loadPackage();
    } else if (bytes.starts_with("\xD0\xCF\x11\xE0")) {
        impl->legacy = true;
        // Only the cells are kept; entries stay empty, so there is nothing this workbook could
        // save.
        impl->legacyCells = readXlsCells(bytes);
    } else {
        throw WorkbookError(cannotRead(path));
    }
    return Workbook(std::move(impl));
}

// Stored as an inline string, so the shared strings part never has to change; xml:space="preserve"
// keeps leading and trailing spaces, and cellText drops characters XML cannot hold.
void Workbook::setText(int row, int column, const QString& text)
{
    d_->checkWritable();
    pugi::xml_node cell = d_->cellForWriting(row, column);
    const std::string prefix = prefixOf(cell);
    cell.append_attribute("t") = "inlineStr";
    pugi::xml_node t = cell.append_child((prefix + "is").c_str()).append_child((prefix + "t").c_str());
    t.append_attribute("xml:space") = "preserve";
    t.text() = cellText(text).c_str();
}

void Workbook::copyRowStyle(int from, int to)
{
    d_->checkWritable();
    pugi::xml_node source;
    for (pugi::xml_node r : d_->sheetData().children())
        if (r.type() == pugi::node_element && named(r, "row") && r.attribute("r").as_int() == from)
            source = r;
    // Copying a row onto itself, or from a row that is not there, changes nothing.
    if (!source || from == to)
        return;
    pugi::xml_node target;
    // Only cells with a style and a readable reference are copied; an existing cell in `to` keeps
    // its value, since findCell is tried before cellForWriting, which would empty it.
    for (pugi::xml_node c : source.children()) {
        const auto at = c.type() == pugi::node_element && named(c, "c") ? parseCellReference(c.attribute("r").value())
                                                                        : std::nullopt;
        if (!at || !c.attribute("s"))
            continue;
        const int column = static_cast<int>(at->column);
        pugi::xml_node cell = d_->findCell(to, column);
        if (!cell)
            cell = d_->cellForWriting(to, column);
        (cell.attribute("s") ? cell.attribute("s") : cell.append_attribute("s")) = c.attribute("s").value();
        // The target row exists only once at least one styled cell was copied.
        target = cell.parent();
    }
    // Height, row style and their custom flags are copied only where row `to` lacks them, and only
    // when a styled cell was copied, since target is otherwise null.
    for (const char* name : {"ht", "customHeight", "s", "customFormat"})
        if (target && source.attribute(name) && !target.attribute(name))
            target.append_attribute(name) = source.attribute(name).value();
}

void Workbook::setInteger(int row, int column, qint64 value)
{
    d_->setNumber(row, column, QString::number(value));
}

void Workbook::setDecimal(int row, int column, double value)
{
    // Fifteen significant digits drop binary noise: 0.1 + 0.2 is written "0.3", not
    // 0.30000000000000004.
    d_->setNumber(row, column, QString::number(value, 'g', 15));
}

QString Workbook::text(int row, int column) const
{
    // For .xls the lookup can throw WorkbookError, for a formula without a result or for an error
    // value.
    if (d_->legacy)
        return d_->legacyCells.text(row, column);
    const pugi::xml_node cell = d_->findCell(row, column);
    if (!cell)
        return {};
    // Reads by type: inlineStr gathers the text under is, "s" looks the v number up in
    // sharedStrings, and any other type returns the v text as stored, so a number reads as its
    // stored digits.
    const std::string type = cell.attribute("t").value();
    if (type == "inlineStr") {
        std::string text;
        collectText(child(cell, "is"), text);
        return fromUtf8(text.c_str());
    }
    const QString value = fromUtf8(child(cell, "v").text().get());
    if (type == "s") {
        bool ok = false;
        const int index = value.toInt(&ok);
        // A non-number or out-of-range index reads as an empty cell rather than failing: with
        // three shared strings, "3" or "-1" gives "".
        if (!ok || index < 0 || index >= static_cast<int>(d_->sharedStrings.size()))
            return {};
        return d_->sharedStrings[static_cast<std::size_t>(index)];
    }
    return value;
}

void Workbook::saveAs(const QString& path) const
{
    d_->checkWritable();
    // Works on a copy, so the workbook is unchanged and can be saved again; only the part at
    // sheetPath is replaced.
    WorkbookPackage parts = d_->entries;
    for (auto& [name, data] : parts)
        if (name == d_->sheetPath)
            data = xlsx::xmlText(d_->sheet);
    writeWorkbookPackage(path, parts);
}

QString workbookColumnName(int column)
{
    QString name;
    // Bijective base 26, with no zero digit: 27 gives (27-1)%26 = 0, 'A', then n = 26/26 = 1, 'A'
    // again, so "AA"; 26 gives 'Z' and stops. Column 0 or below gives an empty name.
    for (int n = column; n > 0; n = (n - 1) / 26)
        name.prepend(QChar(u'A' + (n - 1) % 26));
    return name;
}

QString workbookCellName(int row, int column)
{
    return workbookColumnName(column) + QString::number(row);
}

} // namespace casemoor
