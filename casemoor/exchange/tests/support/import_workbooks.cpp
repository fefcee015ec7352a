/*
 * Builds the workbooks the import tests feed in: a sample sender header, category rows with blank
 * values, a hand-filled template without a header block and a complete upward report.
 * saveWithRawCells saves through the workbook layer and then splices raw cell XML into the saved
 * package. saveAsLegacy rewrites a workbook's texts as a hand-built legacy compound file. The
 * local helpers and saveAsLegacy throw std::runtime_error when a file cannot be read or written,
 * or a named cell is not found.
 */
#include "support/import_workbooks.h"

#include <QFile>

#include "model/category_list.h"
#include "spreadsheet/cell_reference.h"
#include "spreadsheet/workbook_package.h"
#include "spreadsheet/xlsx_package.h"
#include "testing/handmade_xls.h"
#include "testing/hostile_workbooks.h"
#include "upward/upward_report_header.h"
#include "upward/upward_report_layout.h"
#include "upward/workbook_templates.h"

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace casemoor::exchange::testing {

reports::UpwardReportHeader sampleHeader(const reports::ReportKind& kind)
{
    reports::UpwardReportHeader h;
    // The title joins the year, the sender's name and the kind's title.
    h.title = u"2010年下级甲"_s + kind.title;
    h.tier = u"非国务院"_s;
    h.province = u"河北省"_s;
    h.city = u"保定市"_s;
    h.county = u"清苑县"_s;
    h.units = u"人民政府法制办公室"_s;
    h.username = u"河北省保定市清苑县人民政府法制办公室"_s;
    h.usertype = u"政府"_s;
    h.head = u"王五"_s;
    h.filler = u"赵六"_s;
    h.phone = u"0312-1"_s;
    h.fillDate = u"2011-1-7"_s;
    h.year = u"2010"_s;
    h.kindText = kind.longText;
    h.code = u"130608"_s;
    return h;
}

void writeEmptyRows(Workbook& book, const reports::ReportKind& kind)
{
    // Rows 1 to kDataRowCount get only their category name and sequence number, so every value
    // cell stays empty.
    for (int i = 1; i <= reports::kDataRowCount; ++i) {
        book.setText(workbookRow(kind, i), reports::kCategoryColumn, reports::categoryName(i));
        book.setInteger(workbookRow(kind, i), reports::kSequenceColumn, i);
    }
}

Workbook handFilledTemplate(const reports::ReportKind& kind)
{
    Workbook book = Workbook::blank();
    writeEmptyRows(book, kind);
    // Writes 1 into the kind's number row at its first column; no header block is written.
    book.setInteger(reports::workbookNumberRow(kind), workbookColumn(kind.columns.front()), 1);
    return book;
}

Workbook upwardWorkbook(const reports::ReportKind& kind)
{
    Workbook book = Workbook::blank();
    reports::writeUpwardReportHeader(book, sampleHeader(kind));
    writeEmptyRows(book, kind);
    return book;
}

namespace {

std::string fileBytes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    return file.readAll().toStdString();
}

// The whole element of the cell `reference` in sheet XML.
std::pair<std::size_t, std::size_t> cellElement(const std::string& sheet, const std::string& reference)
{
    // Matches on the r attribute including its closing quote, so D5 cannot match the cell D57.
    const std::size_t at = sheet.find("<c r=\"" + reference + "\"");
    if (at == std::string::npos)
        throw std::runtime_error("no cell " + reference);
    const std::size_t close = sheet.find('>', at);
    // A self-closing <c .../> ends right after its >; otherwise the element runs through the
    // following </c>, whose four characters are included.
    const std::size_t end = sheet[close - 1] == '/' ? close + 1 : sheet.find("</c>", close) + 4;
    return {at, end - at};
}

} // namespace

void saveWithRawCells(Workbook book, const std::map<std::string, std::string>& cells, const QString& path,
                      bool recalculateOnLoad)
{
    for (const auto& [reference, xml] : cells) {
        const auto at = parseCellReference(reference);
        // A 0 is written first so that each named cell exists in the saved sheet XML and
        // cellElement can find it.
        book.setInteger(static_cast<int>(at->row), static_cast<int>(at->column), 0);
    }
    book.saveAs(path);
    const std::string bytes = fileBytes(path);
    WorkbookPackage parts = XlsxPackage(bytes).allParts();
    for (auto& [name, data] : parts) {
        // The recalculation request goes into workbook.xml, not into the sheet.
        if (name == "xl/workbook.xml" && recalculateOnLoad)
            casemoor::testing::askRecalculationOnLoad(data);
        if (name != "xl/worksheets/sheet1.xml")
            continue;
        // Each lookup searches the data as already changed, so earlier replacements of a different
        // length do not shift later ones.
        for (const auto& [reference, xml] : cells) {
            const auto [at, length] = cellElement(data, reference);
            data.replace(at, length, xml);
        }
    }
    writeWorkbookPackage(path, parts);
}

void saveAsLegacy(const Workbook& book, const std::string& records, const QString& path)
{
    std::string sheet;
    // Copies only rows 1 to 60 and columns up to the header column, each non-empty text as a LABEL
    // record; records is appended after them.
    for (std::uint16_t row = 1; row <= 60; ++row)
        for (std::uint16_t column = 1; column <= reports::kHeaderColumn; ++column)
            if (const QString text = book.text(row, column); !text.isEmpty())
                sheet += casemoor::testing::labelRecord(row, column, text.toStdU16String());
    const std::string file =
        casemoor::testing::handmadeCompoundFile({{u"Workbook", casemoor::testing::biffWorkbook({}, sheet + records)}});
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) ||
        out.write(file.data(), static_cast<qint64>(file.size())) != qint64(file.size()))
        throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace casemoor::exchange::testing
