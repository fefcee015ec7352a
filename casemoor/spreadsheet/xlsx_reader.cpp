/*
 * Reads worksheet 1 of an .xlsx into WorkbookCells. readXlsxCells opens the package, finds the
 * workbook part through the package relationships, and refuses OpenDocument and binary-workbook
 * packages. It then reads the date system, the recalculation flag and the tab order, and resolves
 * the first worksheet. The shared strings and the per-style date flags are loaded before any cell.
 * SheetReader holds those tables and walks the sheet's rows and cells in document order. It fills
 * in missing row and column numbers from the previous ones and turns each cell, by its type, into
 * text, a number, a date, an error or a formula without a result.
 */
#include "spreadsheet/xlsx_reader.h"

#include "spreadsheet/cell_reference.h"
#include "spreadsheet/foreign_formats.h"
#include "spreadsheet/workbook.h"
#include "spreadsheet/workbook_limits.h"
#include "spreadsheet/workbook_values.h"
#include "spreadsheet/xlsx_first_sheet.h"
#include "spreadsheet/xlsx_package.h"
#include "spreadsheet/xlsx_relationships.h"
#include "spreadsheet/xlsx_slices.h"
#include "spreadsheet/xlsx_xml.h"

#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

namespace casemoor {

namespace {

using xlsx::child;
using xlsx::named;
using xlsx::Relationship;
using xlsx::target;

// The text is moved in before parsing and is held beside its document for as long as the document
// lives.
struct Part {
    std::string data;
    pugi::xml_document doc;
};

// A part parsed, or nothing when the package lacks it.
std::unique_ptr<Part> loadPart(XlsxPackage& package, const std::string& name)
{
    auto bytes = package.xmlPart(name);
    if (!bytes)
        return nullptr;
    // The element count is checked on the raw text before any tree is built.
    xlsx::checkElementCount(*bytes, name);
    auto part = std::make_unique<Part>();
    part->data = std::move(*bytes);
    xlsx::parsePart(part->doc, part->data, name);
    return part;
}

// The relationships of a part, their targets resolved against its folder:
// "xl/workbook.xml" has them in "xl/_rels/workbook.xml.rels", the package
// itself ("") in "_rels/.rels".
std::vector<Relationship> relationshipsOf(XlsxPackage& package, const std::string& source)
{
    // A source without a slash sits at the package root, so its rels path has no folder prefix.
    const std::size_t slash = source.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : source.substr(0, slash);
    const std::string name = slash == std::string::npos ? source : source.substr(slash + 1);
    const auto part = loadPart(package, (folder.empty() ? "" : folder + "/") + "_rels/" + name + ".rels");
    // A missing rels part gives no relationships, not an error.
    return part ? xlsx::relationshipsIn(part->doc.document_element(), folder) : std::vector<Relationship>();
}

struct BookFacts {
    bool found = false;            // the package has a workbook part
    std::vector<std::string> tabs; // relationship id of each sheet, in tab order
    bool date1904 = false;
    bool staleResults = false; // formulas' stored results are to be recalculated
};

bool isTrue(const pugi::xml_attribute& a)
{
    // Only "1" and "true" count. An absent attribute reads as "" and is false, as are "TRUE" and
    // "on".
    return std::strcmp(a.value(), "1") == 0 || std::strcmp(a.value(), "true") == 0;
}

// The workbook part is the one the package's relationships name, as the
// format defines; a package without them is looked for where writers put it.
std::string workbookPartName(XlsxPackage& package)
{
    const auto named = target(relationshipsOf(package, ""), "officeDocument");
    // A named target the package lacks is also passed over for the usual path.
    return named && package.has(*named) ? *named : "xl/workbook.xml";
}

BookFacts bookFacts(XlsxPackage& package, const std::string& name)
{
    BookFacts facts;
    const auto part = loadPart(package, name);
    if (!part)
        return facts;
    facts.found = true;
    const pugi::xml_node book = part->doc.document_element();
    // date1904 moves every date serial onto the other epoch when numbers and ISO dates are
    // converted below.
    facts.date1904 = isTrue(child(book, "workbookPr").attribute("date1904"));
    // Writers that cannot calculate store 0 or nothing as each formula's
    // result and ask every reader to recalculate on loading.
    facts.staleResults = isTrue(child(book, "calcPr").attribute("fullCalcOnLoad"));
    facts.tabs = xlsx::sheetTabs(book);
    return facts;
}

std::vector<std::string> sharedStrings(XlsxPackage& package, const std::optional<std::string>& path)
{
    std::vector<std::string> strings;
    if (!path)
        return strings;
    const auto bytes = package.xmlPart(*path);
    if (!bytes)
        return strings;
    // The strings are read in slices, not as one tree. Each si becomes one entry in order, so a
    // cell's index points straight into this vector; other children take no index.
    xlsx::readChildrenInSlices(*bytes, *path, nullptr, [&](const pugi::xml_node& slice) {
        for (pugi::xml_node si : slice.children()) {
            if (si.type() != pugi::node_element || !named(si, "si"))
                continue;
            std::string text;
            xlsx::collectText(si, text);
            strings.push_back(std::move(text));
        }
    });
    return strings;
}

// Per cell style index: whether its number format shows a day.
std::vector<bool> dateStyles(XlsxPackage& package, const std::optional<std::string>& path)
{
    std::vector<bool> dates;
    if (!path)
        return dates;
    const auto part = loadPart(package, *path);
    if (!part)
        return dates;
    const pugi::xml_node root = part->doc.document_element();
    // Custom formats are collected first because cellXfs refers to them by id. An id that does not
    // parse is dropped.
    std::map<std::uint32_t, bool> custom;
    for (pugi::xml_node f : child(root, "numFmts").children())
        if (f.type() == pugi::node_element && named(f, "numFmt"))
            if (const auto id = parseIndex(f.attribute("numFmtId").value(), UINT32_MAX))
                custom[*id] = isDateFormatCode(f.attribute("formatCode").value());
    for (pugi::xml_node xf : child(root, "cellXfs").children()) {
        if (xf.type() != pugi::node_element || !named(xf, "xf"))
            continue;
        const auto id = parseIndex(xf.attribute("numFmtId").value(), UINT32_MAX);
        const auto it = id ? custom.find(*id) : custom.end();
        // A custom format overrides a built-in one with the same id. An xf without a parsable id
        // is no date, but it still takes its slot so that positions match style indices.
        dates.push_back(it != custom.end() ? it->second : id && isBuiltInDateFormat(*id));
    }
    return dates;
}

WorkbookError badReference(const char* ref)
{
    // Only the first 40 characters of the reference are shown in the message.
    return WorkbookError(QStringLiteral("工作表的单元格位置 %1 无效").arg(QString::fromUtf8(ref).left(40)));
}

WorkbookError tooManyRows()
{
    return WorkbookError(QStringLiteral("工作表太大，无法读取：超过 %1 行").arg(workbook_limits::kRows));
}

// read moves cells_ out, so each reader serves a single sheet.
class SheetReader {
public:
    SheetReader(std::vector<std::string> strings, std::vector<bool> dates, const BookFacts& book)
        : strings_(std::move(strings)),
          dates_(std::move(dates)),
          date1904_(book.date1904),
          staleResults_(book.staleResults)
    {}

    WorkbookCells read(std::string_view sheet, const std::string& name)
    {
        // rows counts row elements for the cap; lastRow holds the number of the last row, used to
        // number the next.
        std::uint32_t rows = 0;
        std::uint32_t lastRow = 0;
        const bool found = xlsx::readChildrenInSlices(sheet, name, "sheetData", [&](const pugi::xml_node& slice) {
            for (pugi::xml_node row : slice.children()) {
                if (row.type() != pugi::node_element || !named(row, "row"))
                    continue;
                // The cap counts row elements, not row numbers, so one row far down the sheet
                // counts as one.
                if (++rows > workbook_limits::kRows)
                    throw tooManyRows();
                lastRow = rowNumber(row, lastRow);
                readRow(row, lastRow);
            }
        });
        // A sheet without a cell area is refused rather than read as empty.
        if (!found)
            throw WorkbookError(QStringLiteral("工作表没有单元格区"));
        cells_.finish();
        return std::move(cells_);
    }

private:
    // A row without r follows the previous one: after row 7 comes 8, and the first unnumbered row
    // is 1 because previous starts at 0. A given r is taken as it is, even when it is lower than
    // the previous number.
    static std::uint32_t rowNumber(const pugi::xml_node& row, std::uint32_t previous)
    {
        const pugi::xml_attribute r = row.attribute("r");
        if (!r) {
            // Rows without a number follow the previous one.
            if (previous >= workbook_limits::kMaxRow)
                throw badReference("");
            return previous + 1;
        }
        const auto number = parseRowNumber(r.value());
        if (!number)
            throw badReference(r.value());
        return *number;
    }

    void readRow(const pugi::xml_node& row, std::uint32_t rowNumber)
    {
        // Columns restart for each row, so an unnumbered first cell is column 1 and an unnumbered
        // cell after C5 lands in column 4.
        std::uint32_t lastColumn = 0;
        for (pugi::xml_node c : row.children()) {
            if (c.type() != pugi::node_element || !named(c, "c"))
                continue;
            CellPosition at{rowNumber, lastColumn + 1};
            if (const pugi::xml_attribute r = c.attribute("r")) {
                const auto ref = parseCellReference(r.value());
                if (!ref)
                    throw badReference(r.value());
                // A cell's own reference replaces the row as well as the column, so it wins over
                // its row's number.
                at = *ref;
            } else if (at.column > workbook_limits::kMaxColumn) {
                throw badReference("");
            }
            lastColumn = at.column;
            addCell(at, c);
        }
    }

    void addCell(const CellPosition& at, const pugi::xml_node& c)
    {
        const char* type = c.attribute("t").value();
        // Inline strings have no v and are handled first; they are always stored as plain values.
        if (std::strcmp(type, "inlineStr") == 0) {
            std::string text;
            xlsx::collectText(child(c, "is"), text);
            cells_.add(at.row, at.column, std::move(text));
            return;
        }
        const pugi::xml_node valueNode = child(c, "v");
        const char* v = valueNode.text().get();
        const bool formula = child(c, "f");
        // A formula's stored result is dropped when the workbook asks for recalculation, when
        // there is no v, or when v is empty on any type but "str". For "str", an empty string is a
        // real result.
        if (formula && (staleResults_ || !valueNode || (!*v && std::strcmp(type, "str") != 0))) {
            cells_.addFormulaWithoutResult(at.row, at.column);
            return;
        }
        const auto source = formula ? WorkbookCells::Source::Formula : WorkbookCells::Source::Value;
        if (std::strcmp(type, "s") == 0) {
            const auto index = parseIndex(v, UINT32_MAX);
            // A shared-string index that does not parse, or lies out of range, leaves the cell
            // out.
            if (index && *index < strings_.size())
                cells_.add(at.row, at.column, strings_[*index], source);
            return;
        }
        // "1" becomes TRUE and "0" becomes FALSE; any other value is kept as written.
        if (std::strcmp(type, "b") == 0)
            return cells_.add(at.row, at.column,
                              std::strcmp(v, "1") == 0   ? "TRUE"
                              : std::strcmp(v, "0") == 0 ? "FALSE"
                                                         : v,
                              source);
        if (std::strcmp(type, "e") == 0)
            return cells_.addError(at.row, at.column, v);
        // The style is looked up once and serves both date cells and plain numbers.
        const bool dateStyle = isDateStyle(c.attribute("s").value());
        if (std::strcmp(type, "d") == 0)
            return addDate(at, trimmed(v), dateStyle, source);
        // Any type left that is neither empty nor "n" keeps its text unchanged.
        if (*type && std::strcmp(type, "n") != 0)
            return cells_.add(at.row, at.column, v, source); // "str", a formula's text
        // A number past the range of a double stays its text, which the
        // import refuses where it reads a number.
        const std::string_view written = trimmed(v);
        const auto number = decimalNumber(written);
        if (!number || !std::isfinite(*number))
            return cells_.add(at.row, at.column, std::string(written), source);
        // The written text goes along with the parsed double, so the cell keeps the digits as they
        // stood in the file.
        cells_.addNumber(at.row, at.column, numberCellText(*number, dateStyle, date1904_), *number, source, written);
    }

    // A cell of the date type shows its day under a date format and its
    // serial number under any other, as LibreOffice shows it.
    void addDate(const CellPosition& at, std::string_view iso, bool dateStyle, WorkbookCells::Source source)
    {
        if (dateStyle)
            if (auto day = isoDateText(iso))
                return cells_.add(at.row, at.column, std::move(*day), source);
        // When neither a day text nor a serial can be made from the ISO text, the text is kept as
        // it stands.
        if (const auto serial = isoDateSerial(iso, date1904_))
            return cells_.addNumber(at.row, at.column, numberText(*serial), *serial, source);
        cells_.add(at.row, at.column, std::string(iso), source);
    }

    // A value without the blanks and line breaks around it, which a
    // spreadsheet ignores there.
    static std::string_view trimmed(std::string_view v)
    {
        // An all-blank value gives an empty view; " 12\n" gives "12".
        const std::size_t first = v.find_first_not_of(" \t\r\n");
        if (first == std::string_view::npos)
            return {};
        return v.substr(first, v.find_last_not_of(" \t\r\n") - first + 1);
    }

    bool isDateStyle(const char* s) const
    {
        // An absent, unparsable or out-of-range s counts as no date style.
        const auto index = parseIndex(s, UINT32_MAX);
        return index && *index < dates_.size() && dates_[*index];
    }

    // strings_ is indexed by shared-string index, and dates_ by cell style index.
    std::vector<std::string> strings_;
    std::vector<bool> dates_;
    bool date1904_;
    bool staleResults_;
    WorkbookCells cells_;
};

// A spreadsheet program's own zip format (its default when saving) and the
// binary workbook are told apart from a damaged workbook, so the user knows
// to save it as one.
void refuseOtherPackages(XlsxPackage& package, const std::string& workbookPart)
{
    // The mimetype entry is read as raw bytes, without recoding.
    const auto type = package.part("mimetype");
    if (type && type->starts_with("application/vnd.oasis.opendocument"))
        throw WorkbookError(notAnExcelWorkbook(QStringLiteral("OpenDocument 格式（如 .ods）")));
    // Both the named workbook part and a binary part at the usual path are checked, so either one
    // identifies the package.
    if (workbookPart.ends_with(".bin") || package.has("xl/workbook.bin"))
        throw WorkbookError(notAnExcelWorkbook(QStringLiteral("Excel 二进制工作簿（.xlsb）")));
}

} // namespace

WorkbookCells readXlsxCells(const std::string& fileBytes)
{
    XlsxPackage package(fileBytes);
    const std::string workbookPart = workbookPartName(package);
    // Other formats are refused before the workbook is parsed, so the user is told the format
    // rather than shown a parse error.
    refuseOtherPackages(package, workbookPart);
    const BookFacts facts = bookFacts(package, workbookPart);
    const std::vector<Relationship> rels = relationshipsOf(package, workbookPart);
    const std::string sheetPath = xlsx::firstWorksheetPath(facts.tabs, rels);
    // Shared strings and style flags are read before the sheet, because each cell is converted the
    // moment it is met.
    SheetReader reader(sharedStrings(package, target(rels, "sharedStrings")),
                       dateStyles(package, target(rels, "styles")), facts);
    const auto sheet = package.xmlPart(sheetPath);
    // A package without a workbook part is reported as not an Excel workbook; a workbook whose
    // sheet path is missing is reported as having no worksheet.
    if (!sheet)
        throw WorkbookError(facts.found ? QStringLiteral("工作簿没有工作表") : QStringLiteral("文件不是 Excel 工作簿"));
    return reader.read(*sheet, sheetPath);
}

} // namespace casemoor
