/*
 * Covers how the upward-report header is built from an agency record, and how report rows land on
 * the kind's template. It also opens a saved workbook's package XML directly to check that merges,
 * hidden column, page setup, print titles and cell ruling survive. Two further checks cover a
 * stored value that is not a number, which must throw, and the rule for building file names.
 */
#include "upward/upward_report_workbook.h"

#include "model/report_data_error.h"
#include "model/report_header.h"
#include "support/report_record.h"
#include "testing/package_parts.h"
#include "testing/upward_report_cells.h"
#include "upward/workbook_templates.h"

#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <set>

using namespace Qt::StringLiterals;

namespace casemoor::reports {
namespace {

using casemoor::testing::headerText;
using casemoor::testing::periodText;
using casemoor::testing::valueText;
using testing::reportRow;

// A fixed date, so that the expected fill-date text "2011-1-7" can be given exactly; it shows the
// month and day are written without zero padding.
const QDate kToday(2011, 1, 7);

// Defaults to code 12. `country` is left empty so that the county row of the expected block is an
// empty text.
AgencyRecord agency(const QVariant& code = 12)
{
    AgencyRecord r;
    r.username = u"河北省石家庄市公安局"_s;
    r.usertype = u"部门"_s;
    r.province = u"河北省"_s;
    r.city = u"石家庄市"_s;
    r.country = QString();
    r.units = u"公安局"_s;
    r.code = code;
    r.head = u"张三"_s;
    r.filler = u"李四"_s;
    r.phone = u"0311-1234567"_s;
    r.tier = u"国务院"_s;
    return r;
}

TEST(UpwardReportHeader, OwnAgencyAndSubordinateFillRows12To26)
{
    // For the agency's own entry, the title takes the agency name that is passed in, not the
    // record's `username`, while tier and the other particulars come from the record.
    const UpwardReportHeader own =
        outputWindowHeader(reconsiderationKind(), EntryAgencyKind::Own, u"2010"_s, u"某机关"_s, agency(), kToday);
    const auto rows = own.rows();
    const std::array<QString, kHeaderRowCount> expected{u"2010年某机关行政复议案件统计报表"_s,
                                                        u"国务院"_s,
                                                        u"河北省"_s,
                                                        u"石家庄市"_s,
                                                        QString(),
                                                        u"公安局"_s,
                                                        u"河北省石家庄市公安局"_s,
                                                        u"部门"_s,
                                                        u"张三"_s,
                                                        u"李四"_s,
                                                        u"0311-1234567"_s,
                                                        u"2011-1-7"_s,
                                                        u"2010"_s,
                                                        u"行政复议"_s,
                                                        u"12"_s};
    EXPECT_EQ(rows, expected);

    // For a subordinate, the title is built from the record's `username`, and the tier reads
    // "非国务院" even though the record says "国务院". A NULL code becomes an empty text.
    const UpwardReportHeader lower = outputWindowHeader(litigationKind(), EntryAgencyKind::Subordinate, u"2010"_s,
                                                        u"某机关"_s, agency(QVariant()), kToday);
    EXPECT_EQ(lower.title, u"2010年河北省石家庄市公安局行政应诉案件统计报表"_s);
    EXPECT_EQ(lower.tier, u"非国务院"_s);
    EXPECT_EQ(lower.kindText, u"行政应诉"_s);
    EXPECT_TRUE(lower.code.toString().isEmpty());

    // An export takes its title from the record's `username`, keeps the record's tier, and formats
    // the date passed in as year-month-day.
    const UpwardReportHeader exported = exportHeader(litigationKind(), u"2012"_s, agency(), QDate(2012, 11, 30));
    EXPECT_EQ(exported.title, u"2012年河北省石家庄市公安局行政应诉案件统计报表"_s);
    EXPECT_EQ(exported.tier, u"国务院"_s);
    EXPECT_EQ(exported.fillDate, u"2012-11-30"_s);
}

TEST(UpwardReportWorkbook, RowsLandOnTheirCategoryRowsWithNonZeroValuesOnly)
{
    const ReportKind& kind = reconsiderationKind();
    Workbook book = newUpwardReportWorkbook(kind);
    const UpwardReportHeader header =
        outputWindowHeader(kind, EntryAgencyKind::Own, u"2010"_s, u"某机关"_s, agency(), kToday);
    // The four rows cover several cases. A category with a trailing blank still matches category
    // 1, and a zero count is left blank. A row has no values at all. A name not in the category
    // list lands nowhere. "合计" goes to the last data row, where its zero amount is left blank.
    writeUpwardReport(book, kind, header,
                      {reportRow(kind, u"公安 "_s, {{u"sqjz"_s, 3}, {u"bqxs"_s, 0}, {u"pcse"_s, 12.5}}),
                       reportRow(kind, u"国家安全"_s, {}), reportRow(kind, u"不在列表"_s, {{u"sqjz"_s, 9}}),
                       reportRow(kind, u"合计"_s, {{u"sqjz"_s, 3}, {u"pcse"_s, 0.0}})});

    // The period row is built from the year alone: "2010年 1月 至 2010年 12月".
    EXPECT_EQ(periodText(book), u"2010年 1月 至 2010年 12月"_s);
    EXPECT_EQ(headerText(book, kHeaderTitleRow), u"2010年某机关行政复议案件统计报表"_s);
    EXPECT_EQ(headerText(book, kHeaderCodeRow), u"12"_s);
    EXPECT_EQ(valueText(book, kind, 1, u"sqjz"_s), u"3"_s);
    EXPECT_TRUE(valueText(book, kind, 1, u"bqxs"_s).isEmpty());
    EXPECT_EQ(valueText(book, kind, 1, u"pcse"_s), u"12.5"_s);
    // Category 2 receives nothing in any value column.
    for (const ValueColumn& column : kind.columns)
        EXPECT_TRUE(valueText(book, kind, 2, column.name).isEmpty()) << column.number;
    EXPECT_EQ(valueText(book, kind, kDataRowCount, u"sqjz"_s), u"3"_s);
    EXPECT_TRUE(valueText(book, kind, kDataRowCount, u"pcse"_s).isEmpty());
    // The template's own cells stay.
    EXPECT_EQ(book.text(workbookRow(kind, 1), kCategoryColumn), u"公安"_s);
    EXPECT_EQ(book.text(workbookNumberRow(kind), workbookColumn(kind.columns.front())), u"1"_s);
}

TEST(UpwardReportWorkbook, LitigationRowsSitOneLower)
{
    const ReportKind& kind = litigationKind();
    Workbook book = newUpwardReportWorkbook(kind);
    writeUpwardReport(book, kind, exportHeader(kind, u"2010"_s, agency(), kToday),
                      {reportRow(kind, u"公安"_s, {{u"wsj"_s, 4}}), reportRow(kind, u"合计"_s, {{u"sqjz"_s, 1}})});
    // Litigation's number row is 13 against reconsideration's 12, so each of its category rows
    // sits one row lower.
    EXPECT_EQ(workbookRow(kind, 1), workbookRow(reconsiderationKind(), 1) + 1);
    EXPECT_EQ(valueText(book, kind, 1, u"wsj"_s), u"4"_s);
    EXPECT_EQ(valueText(book, kind, kDataRowCount, u"sqjz"_s), u"1"_s);
    EXPECT_EQ(headerText(book, kHeaderKindRow), u"行政应诉"_s);
}

// Builds an A1-style reference, or a single cell's reference when both corners are the same. The
// single-cell form lets the helper also name one cell for the `c[@r=...]` lookup below.
std::string cellRange(int firstRow, int firstColumn, int lastRow, int lastColumn)
{
    const QString first = workbookColumnName(firstColumn) + QString::number(firstRow);
    const QString last = workbookColumnName(lastColumn) + QString::number(lastRow);
    return (first == last ? first : first + u':' + last).toStdString();
}

// Saved, the workbook still is the printed form: read back without the
// workbook layer, its title and every caption level sit in merged cells,
// the header block's column is hidden, the print setup and print titles are there and the
// values written keep the template's ruling.
TEST(UpwardReportWorkbook, ASavedReportKeepsTheTemplatesForm)
{
    QTemporaryDir dir;
    for (const ReportKind* kind : allReportKinds()) {
        const QString path = dir.filePath(kind->longText + u".xlsx"_s);
        Workbook book = newUpwardReportWorkbook(*kind);
        writeUpwardReport(book, *kind, exportHeader(*kind, u"2010"_s, agency(), kToday),
                          {reportRow(*kind, u"公安"_s, {{u"sqjz"_s, 1234}})});
        book.saveAs(path);

        // The sheet XML is read straight from the saved package, so merges and print setup are
        // seen as stored rather than through `Workbook`.
        const pugi::xml_document sheet = packagePart(path, "xl/worksheets/sheet1.xml");
        std::set<std::string> merged;
        for (const auto& m : sheet.select_nodes("/worksheet/mergeCells/mergeCell"))
            merged.insert(m.node().attribute("ref").value());
        // The title is merged from the title cell across to the column of the kind's last value.
        const int last = workbookColumn(kind->columns.back());
        EXPECT_TRUE(merged.count(cellRange(kTitleRow, kTitleColumn, kTitleRow, last))) << "title";
        const Workbook saved = Workbook::open(path);
        const HeaderLayout header = headerLayout(*kind);
        // The caption block ends just above the number row, and each caption cell's `row` is an
        // offset from the block's top row.
        const int top = workbookNumberRow(*kind) - header.rows;
        for (const HeaderCell& cell : header.cells) {
            const int row = top + cell.row;
            // `firstColumn` is an index into the kind's columns, so it is mapped through
            // `workbookColumn` to a sheet column.
            const int column = workbookColumn(kind->columns[static_cast<std::size_t>(cell.firstColumn)]);
            EXPECT_EQ(saved.text(row, column), cell.text);
            const std::string range = cellRange(row, column, row + cell.rowSpan - 1, column + cell.columnSpan - 1);
            // Only captions spanning more than one cell are looked for among the merges; single
            // cells are checked by text alone.
            if (cell.rowSpan > 1 || cell.columnSpan > 1) {
                EXPECT_TRUE(merged.count(range)) << range << " " << qPrintable(cell.text);
            }
        }

        // The header block's column must carry hidden="1" on its `col` element.
        EXPECT_STREQ(sheet.select_node(("/worksheet/cols/col[@min='" + std::to_string(kHeaderColumn) + "']").c_str())
                         .node()
                         .attribute("hidden")
                         .value(),
                     "1");
        EXPECT_EQ(headerText(saved, kHeaderKindRow), kind->longText);
        const pugi::xml_node setup = sheet.select_node("/worksheet/pageSetup").node();
        EXPECT_STREQ(setup.attribute("paperSize").value(), "8"); // A3
        EXPECT_STREQ(setup.attribute("orientation").value(), "landscape");
        EXPECT_STREQ(setup.attribute("fitToWidth").value(), "1");
        EXPECT_STREQ(sheet.select_node("/worksheet/sheetPr/pageSetUpPr").node().attribute("fitToPage").value(), "1");
        const pugi::xml_document workbook = packagePart(path, "xl/workbook.xml");
        // The print titles repeat every row from the caption block's top through the number row,
        // on the sheet named after the kind's long text.
        const std::string titles =
            workbook.select_node("/workbook/definedNames/definedName[@name='_xlnm.Print_Titles']").node().text().get();
        EXPECT_EQ(titles, "'" + kind->longText.toStdString() + "'!$" + std::to_string(top) + ":$" +
                              std::to_string(workbookNumberRow(*kind)));

        // Column 4 is value 1's column, and the test expects the 1234 written under `sqjz` to land
        // there for each kind.
        const std::string written = cellRange(workbookRow(*kind, 1), 4, workbookRow(*kind, 1), 4);
        const pugi::xml_node cell = sheet.select_node(("//c[@r='" + written + "']").c_str()).node();
        EXPECT_STREQ(cell.child("v").text().get(), "1234");
        const pugi::xml_document styles = packagePart(path, "xl/styles.xml");
        const auto xfs = styles.select_nodes("/styleSheet/cellXfs/xf");
        // The cell's `s` attribute indexes `cellXfs`; a nonzero `borderId` there means the written
        // cell kept a ruled style.
        const std::size_t style = cell.attribute("s").as_uint();
        ASSERT_LT(style, xfs.size());
        EXPECT_STRNE(xfs[style].node().attribute("borderId").value(), "0") << "written cells keep their ruling";
    }
}

TEST(UpwardReportWorkbook, AStoredValueThatIsNoNumberIsAnError)
{
    const ReportKind& kind = litigationKind();
    Workbook book = newUpwardReportWorkbook(kind);
    QSqlRecord r = reportRow(kind, u"公安"_s, {});
    // The field is swapped for a string-typed one so that the record can hold the non-number "x",
    // which the writer must reject with `ReportDataError`.
    r.replace(r.indexOf(u"sqjz"_s), QSqlField(u"sqjz"_s, QMetaType(QMetaType::QString)));
    r.setValue(u"sqjz"_s, u"x"_s);
    EXPECT_THROW(writeUpwardReport(book, kind, exportHeader(kind, u"2010"_s, agency(), kToday), {r}), ReportDataError);
}

TEST(UpwardReportWorkbook, FileNamesFollowYearAgencyAndTitle)
{
    EXPECT_EQ(upwardReportFileName(reconsiderationKind(), u"2010"_s, u"A"_s), u"2010年A行政复议案件统计报表.xlsx"_s);
    EXPECT_EQ(upwardReportFileName(litigationKind(), u"2010"_s, u"A"_s), u"2010年A行政应诉案件统计报表.xlsx"_s);
    // An agency name that contains ".." or a path separator yields no file name.
    EXPECT_FALSE(upwardReportFileName(litigationKind(), u"2010"_s, u"../A"_s));
    EXPECT_FALSE(upwardReportFileName(litigationKind(), u"2010"_s, u"A\\B"_s));
}

} // namespace
} // namespace casemoor::reports
