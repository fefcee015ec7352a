/*
 * Tests importSubordinateWorkbook. Each test saves a subordinate's report workbook, either built
 * through Workbook or assembled from raw spreadsheet parts, imports it, and reads back the kind's
 * table, the lowers registry and the lowerapper receipts. An import is expected either to return
 * no problem and store what a spreadsheet shows, or to refuse, by a returned ImportProblem or a
 * thrown exception, and then store nothing. Looping tests delete the kind's table after each
 * round, so every case starts empty. savedParts and saveAfterAChart rewrite the parts of a saved
 * package to build multi-sheet files.
 */
#include "database/database.h"
#include "exchange/subordinate_import.h"
#include "exchange/year_summary.h"
#include "model/category_list.h"
#include "spreadsheet/workbook_package.h"
#include "spreadsheet/xlsx_package.h"
#include "support/exchange_fixture.h"
#include "support/import_workbooks.h"
#include "testing/handmade_xls.h"
#include "testing/handmade_zip.h"
#include "testing/hostile_workbooks.h"
#include "testing/saved_cells.h"
#include "upward/number_cells.h"
#include "upward/upward_report_texts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <limits>
#include <map>
#include <stdexcept>

using namespace casemoor;
using namespace casemoor::exchange;
using namespace casemoor::exchange::testing;
using namespace casemoor::reports;
using namespace Qt::StringLiterals;
using casemoor::testing::emptyResultFormulaRecord;
using casemoor::testing::errorRecord;
using casemoor::testing::numberRecord;
using casemoor::testing::numberResultFormulaRecord;
using casemoor::testing::zeroResultFormulaCell;

namespace {

// The username that rows built from the sample header are expected under. row() looks rows up by
// it.
const QString kSender = u"河北省保定市清苑县人民政府法制办公室"_s;

class SubordinateImportTest : public ExchangeFixture {
protected:
    // Saves `book` and imports it.
    std::optional<ImportProblem> import(const Workbook& book)
    {
        // Every call reuses the same file name, overwriting the previous workbook.
        const QString path = dir_.filePath(u"in.xlsx"_s);
        book.saveAs(path);
        return importSubordinateWorkbook(path);
    }
    // Gives an empty record when no row matches, so value() on it is null rather than an error.
    static QSqlRecord row(const ReportKind& kind, const QString& category)
    {
        return db::selectFirst(u"select * from "_s + kind.table + u" where username=? and tcomtype=?"_s,
                               {kSender, category})
            .value_or(QSqlRecord());
    }
    static int count(const QString& sql) { return db::selectValue(sql).toInt(); }
    // Counts rows of every agency, not only kSender's.
    static int storedRows(const ReportKind& kind) { return count(u"select count(*) from "_s + kind.table); }

    QTemporaryDir dir_;
};

TEST_F(SubordinateImportTest, StoresRowsRegistryAndReceipt)
{
    const ReportKind& kind = litigationKind();
    Workbook book = upwardWorkbook(kind);
    const int r = workbookRow(kind, 1); // 公安
    const auto at = [&](const QString& column) { return workbookColumn(*kind.column(column)); };
    book.setInteger(r, at(u"sqjz"_s), 1);
    book.setInteger(r, at(u"fyhys"_s), 2);
    book.setInteger(r, at(u"wjfyzjys"_s), 1);
    book.setInteger(r, at(u"xzzf"_s), 3);                        // L1: 2 + 1 = 3
    book.setInteger(r, at(u"yjtxzxwjg"_s), 3);                   // L2
    book.setText(r, at(u"wc"_s), u"3.5"_s);                      // rounds to 4: L3 1 + 2 + 1 = 4
    book.setText(workbookRow(kind, 2), kSequenceColumn, u"x"_s); // sequence falls back to the previous row's
    // A present optional means a refusal, so ASSERT_FALSE stops the test on any problem.
    ASSERT_FALSE(import(book));

    // 45 rows means every category, 合计 included, is stored even where the workbook left it blank.
    EXPECT_EQ(storedRows(kind), 45);
    const QSqlRecord gongan = row(kind, u"公安"_s);
    EXPECT_EQ(gongan.value(u"fyhys"_s).toInt(), 2);
    EXPECT_EQ(gongan.value(u"wc"_s).toInt(), 4);
    // Checked by column position: the fourth column of the kind holds 3.
    EXPECT_EQ(gongan.value(kind.columns[3].name).toInt(), 3);
    // A cell left blank is stored as null, not as 0.
    EXPECT_TRUE(gongan.value(kind.columns[9].name).isNull());
    // expand7 '1' is the mark the round-trip test counts as a finished row.
    EXPECT_EQ(gongan.value(u"expand7"_s).toString(), u"1"_s);
    EXPECT_EQ(gongan.value(u"expand5"_s).toString(), u"2"_s);
    EXPECT_EQ(gongan.value(u"expand3"_s).toInt(), 130608);
    EXPECT_EQ(gongan.value(u"xzqh"_s).toString(), u"河北省保定市清苑县"_s);
    EXPECT_EQ(gongan.value(u"expand4"_s).toString(), u"清苑县"_s);
    EXPECT_EQ(gongan.value(u"usertype"_s).toString(), u"政府"_s);
    // expand6 holds the sequence cell. Row 2 had "x", so it takes row 1's value 1, while 合计 keeps
    // its own 45.
    EXPECT_EQ(row(kind, categoryName(2)).value(u"expand6"_s).toInt(), 1);
    EXPECT_EQ(row(kind, u"合计"_s).value(u"expand6"_s).toInt(), 45);

    // value() on an empty optional throws, which fails the test if lowers got no row.
    const QSqlRecord lower = db::selectFirst(u"select * from lowers"_s).value();
    EXPECT_EQ(lower.value(u"username"_s).toString(), kSender);
    EXPECT_EQ(lower.value(u"country"_s).toString(), u"清苑县"_s);
    EXPECT_EQ(lower.value(u"expand"_s).toString(), u"王五"_s);
    EXPECT_EQ(lower.value(u"expand1"_s).toString(), u"赵六"_s);
    EXPECT_EQ(lower.value(u"expand3"_s).toInt(), 130608);
    const QSqlRecord receipt = db::selectFirst(u"select * from lowerapper"_s).value();
    EXPECT_EQ(receipt.value(u"reportname"_s).toString(), u"行政应诉案件统计报表"_s);
    EXPECT_EQ(receipt.value(u"reporttype"_s).toString(), u"应诉"_s);
    EXPECT_EQ(receipt.value(u"appeartime"_s).toString(), u"2010"_s);
    // The fill date is kept as text without zero padding.
    EXPECT_EQ(receipt.value(u"filltime"_s).toString(), u"2011-1-7"_s);
    EXPECT_EQ(receipt.value(u"unitspeople"_s).toString(), u"王五"_s);
}

TEST_F(SubordinateImportTest, DepartmentLabelIsItsUnitsAndAmountIsStored)
{
    const ReportKind& kind = reconsiderationKind();
    Workbook book = Workbook::blank();
    reports::UpwardReportHeader h = sampleHeader(kind);
    // A department header: the test expects expand4 to hold the units text instead of a county.
    h.usertype = u"部门"_s;
    reports::writeUpwardReportHeader(book, h);
    writeEmptyRows(book, kind);
    // Column 50 holds the amount. Only the 合计 row gets it, so category rows must stay null.
    book.setDecimal(workbookRow(kind, 45), 50, 12.25);
    ASSERT_FALSE(import(book));
    const QSqlRecord total = row(kind, u"合计"_s);
    EXPECT_DOUBLE_EQ(total.value(u"pcse"_s).toDouble(), 12.25);
    EXPECT_EQ(total.value(u"expand4"_s).toString(), u"人民政府法制办公室"_s);
    EXPECT_TRUE(row(kind, u"公安"_s).value(u"pcse"_s).isNull());
}

TEST_F(SubordinateImportTest, RefusedHeadersStoreNothing)
{
    const ReportKind& kind = reconsiderationKind();
    // Each case overwrites one header cell. A null text stands for a text one character past
    // kMaxImportTextLength.
    const struct {
        int row;
        const char16_t* text;
        const char16_t* message;
    } cases[] = {
        {kHeaderFillerRow, u"", u"导入数据报表格式错误请检查后导入！"},
        {kHeaderCodeRow, u"", u"导入数据报表格式错误请检查后导入！"},
        {kHeaderKindRow, u"行政复议 ", u"导入不是数据报表请检查后导入！"},
        {kHeaderKindRow, u"复议", u"导入不是数据报表请检查后导入！"},
        {kHeaderUsernameRow, nullptr, u"导入数据报表格式错误请检查后导入！"}, // past the cap of header texts
        {kHeaderPhoneRow, nullptr, u"导入数据报表格式错误请检查后导入！"},
        // typed into the cell by another spreadsheet program
        {kHeaderUsernameRow, u"河北省保定市\n清苑县人民政府法制办公室",
         u"单元格 BA18 "
         u"含有控制字符或不可见字符（如换行、制表符、零宽空格或文字方向控制符），请用电子表格程序删除后再导入！"},
        {kHeaderFillerRow, u"王\u200B五",
         u"单元格 BA21 "
         u"含有控制字符或不可见字符（如换行、制表符、零宽空格或文字方向控制符），请用电子表格程序删除后再导入！"},
        {kHeaderProvinceRow, u"河北省\u2060",
         u"单元格 BA14 "
         u"含有控制字符或不可见字符（如换行、制表符、零宽空格或文字方向控制符），请用电子表格程序删除后再导入！"},
        {kHeaderFillDateRow, u"0312-1\t转2",
         u"单元格 BA23 "
         u"含有控制字符或不可见字符（如换行、制表符、零宽空格或文字方向控制符），请用电子表格程序删除后再导入！"},
    };
    for (const auto& c : cases) {
        Workbook book = upwardWorkbook(kind);
        book.setText(c.row, kHeaderColumn,
                     c.text ? QString::fromUtf16(c.text) : QString(kMaxImportTextLength + 1, u'甲'));
        const auto problem = import(book);
        ASSERT_TRUE(problem) << c.row;
        EXPECT_EQ(problem->text, QString::fromUtf16(c.message));
        // Header refusals are shown as plain information, unlike rule failures.
        EXPECT_EQ(problem->shown, ImportProblem::Shown::Information);
    }
    // An over-long category cell is refused with the same format message as a header.
    Workbook longCategory = upwardWorkbook(kind);
    longCategory.setText(workbookRow(kind, 3), 1, QString(kMaxImportTextLength + 1, u'甲'));
    const auto problem = import(longCategory);
    ASSERT_TRUE(problem);
    EXPECT_EQ(problem->text, u"导入数据报表格式错误请检查后导入！"_s);
    // After every refusal above, neither the kind's table nor lowers holds a row.
    EXPECT_EQ(storedRows(kind), 0);
    EXPECT_EQ(count(u"select count(*) from lowers"_s), 0);
    // Tier, region, units and phone may all be blank, and the import still succeeds.
    Workbook optional = upwardWorkbook(kind);
    for (int r :
         {kHeaderTierRow, kHeaderProvinceRow, kHeaderCityRow, kHeaderCountyRow, kHeaderUnitsRow, kHeaderPhoneRow})
        optional.setText(r, kHeaderColumn, QString());
    EXPECT_FALSE(import(optional));
}

TEST_F(SubordinateImportTest, FailingRuleShowsCategoryAndStoresNothing)
{
    const ReportKind& kind = litigationKind();
    // Sets up the check at 412 that a refused import leaves rows already stored untouched.
    addRow(kind, kSender, u"公安"_s, {{u"sqjz"_s, 9}}); // an earlier finished import stays
    Workbook book = upwardWorkbook(kind);
    const int r = workbookRow(kind, 3);
    book.setInteger(r, workbookColumn(*kind.column(u"fyhys"_s)), 1);
    book.setInteger(r, workbookColumn(*kind.column(u"xzzf"_s)), 1); // L1 holds
    book.setInteger(r, workbookColumn(*kind.column(u"wc"_s)), 1);   // L3 holds, L2 fails
    const auto problem = import(book);
    ASSERT_TRUE(problem);
    // The message names the category and the rule that failed. This case also checks the order of
    // the rules.
    EXPECT_EQ(problem->text, categoryName(3) + u":‘本期发生’不等于‘应诉机关’"_s);
    EXPECT_EQ(problem->shown, ImportProblem::Shown::RuleMessage);
    // Only the earlier row remains, with its 9.
    EXPECT_EQ(storedRows(kind), 1);
    EXPECT_EQ(row(kind, u"公安"_s).value(u"sqjz"_s).toInt(), 9);
    EXPECT_EQ(count(u"select count(*) from lowers"_s), 0);
    EXPECT_EQ(count(u"select count(*) from lowerapper"_s), 0);
}

TEST_F(SubordinateImportTest, ValueBeyondRangeOrMissingFileThrowsAndStoresNothing)
{
    const ReportKind& kind = litigationKind();
    Workbook book = upwardWorkbook(kind);
    // Row 40, column 4 is a D cell. This refusal comes as a thrown CellConversionError, not as a
    // returned problem.
    book.setText(workbookRow(kind, 40), 4, u"99999999999"_s);
    try {
        import(book);
        // Reached only when no exception was thrown.
        ADD_FAILURE() << "imported";
    } catch (const CellConversionError& e) {
        EXPECT_EQ(QString::fromUtf8(e.what()),
                  u"单元格 D%1 的数值 99999999999 超出了可以保存的范围，请先改正，再导入"_s.arg(workbookRow(kind, 40)));
    }
    EXPECT_EQ(storedRows(kind), 0);
    // A missing file throws WorkbookError instead of returning a problem.
    EXPECT_THROW(importSubordinateWorkbook(dir_.filePath(u"none.xlsx"_s)), WorkbookError);
}

// Totals, errors and numbers at the edge of the range in the 合计 row, as
// other writers store them: each is stored as a spreadsheet shows it or the
// import is refused naming the cell, and nothing is stored then.
TEST_F(SubordinateImportTest, HostileCellsAreStoredAsTheyShowOrRefusedNamingTheCell)
{
    const ReportKind& kind = reconsiderationKind();
    // The data rows start at sheet row 13, so position 45 is row 57, matching the cell names in
    // the messages.
    const int total = workbookRow(kind, 45);
    const auto ref = [&](const char* column) { return std::string(column) + std::to_string(total); };
    // Builds an inline-string cell, so the value is text even when it looks like a number.
    const auto inlineText = [&](const char* column, const char* text) {
        return "<c r=\"" + ref(column) + "\" t=\"inlineStr\"><is><t>" + text + "</t></is></c>";
    };
    // Builds a raw cell element, with a t attribute only when a type is given.
    const auto cell = [&](const char* column, const std::string& inner, const char* type = nullptr) {
        return "<c r=\"" + ref(column) + "\"" + (type ? std::string(" t=\"") + type + "\"" : std::string()) + ">" +
               inner + "</c>";
    };
    // Returns a saver that writes the upward workbook with the given raw cells in place.
    // `recalculate` controls whether the file asks for recalculation on open.
    const auto xlsx = [&](std::map<std::string, std::string> cells, bool recalculate = false) {
        return [=, this](const QString& path) { saveWithRawCells(upwardWorkbook(kind), cells, path, recalculate); };
    };
    // Returns a saver that writes the workbook in the legacy format with extra cell records.
    const auto xls = [&](std::string records) {
        return [=](const QString& path) { saveAsLegacy(upwardWorkbook(kind), records, path); };
    };
    // The record builders take the row as a 16-bit number.
    const auto totalRow = static_cast<std::uint16_t>(total);
    // Columns: D value 1 and E value 2 take part in the rules, AW (value
    // 46) and the amount AX in none.
    const struct {
        // Shown by SCOPED_TRACE.
        const char* what;
        // Writes the case's workbook at the path it is given.
        std::function<void(const QString&)> save;
        const char* refusal; // part of the message; nothing when stored
        double amount;       // the stored amount of 合计 when stored
    } cases[] = {
        {"a SUM stored with 0 by a writer asking for recalculation",
         xlsx({{ref("D"), zeroResultFormulaCell(ref("D"), "SUM(D13:D56)")}}, true), "单元格 D57 的公式没有保存计算结果",
         0},
        {"a formula stored without a result", xlsx({{ref("D"), cell("D", "<f>SUM(D14:D57)</f>")}}),
         "单元格 D57 的公式没有保存计算结果", 0},
        {"a formula whose stored result is an empty text",
         xlsx({{ref("E"), cell("E", "<f>IF(SUM(H57:O57)=0,\"\",SUM(H57:O57))</f><v></v>", "str")}}), nullptr, 0},
        {"a formula whose stored result is text", xlsx({{ref("AW"), cell("AW", "<f>T(A1)</f><v>合计</v>", "str")}}),
         nullptr, 0},
        {"TRUE kept as a formula in a count", xlsx({{ref("AW"), cell("AW", "<f>TRUE()</f><v>1</v>", "b")}}), nullptr,
         0},
        {"a legacy SUM stored with an empty text, the workbook's only formula",
         xls(emptyResultFormulaRecord(totalRow, 4)), "单元格 D57 的公式没有保存计算结果", 0},
        {"a legacy IF's empty text beside a total that was calculated",
         xls(emptyResultFormulaRecord(totalRow, 5) + numberResultFormulaRecord(totalRow, 50, 12.5)), nullptr, 12.5},
        {"a legacy infinity in the amount", xls(numberRecord(totalRow, 50, std::numeric_limits<double>::infinity())),
         "单元格 AX57 的数值 \u221E 超出了可以保存的范围", 0},
        {"a legacy NaN in a count", xls(numberRecord(totalRow, 49, std::numeric_limits<double>::quiet_NaN())),
         "单元格 AW57 的数值 NaN 超出了可以保存的范围", 0},
        {"a number past 32 bits quoted as written", xlsx({{ref("AW"), cell("AW", "<v>9007199254740993</v>")}}),
         "单元格 AW57 的数值 9007199254740993 超出了可以保存的范围", 0},
        {"blanks around a stored number", xlsx({{ref("AX"), cell("AX", "<v> 81 </v>")}}), nullptr, 81},
        {"a date-typed cell under no date format", xlsx({{ref("AX"), cell("AX", "<v>1900-03-21</v>", "d")}}), nullptr,
         81},
        {"#DIV/0! in a checked column", xlsx({{ref("E"), cell("E", "<v>#DIV/0!</v>", "e")}}),
         "单元格 E57 的值是错误值 #DIV/0!", 0},
        {"#REF! in an unchecked column", xlsx({{ref("AW"), cell("AW", "<f>A1</f><v>#REF!</v>", "e")}}),
         "单元格 AW57 的值是错误值 #REF!", 0},
        {"a legacy #N/A in a checked column", xls(errorRecord(totalRow, 4, 0x2A)), "单元格 D57 的值是错误值 #N/A", 0},
        {"a legacy #DIV/0! in the amount", xls(errorRecord(totalRow, 50, 0x07)), "单元格 AX57 的值是错误值 #DIV/0!", 0},
        {"1E400 as a number in the amount", xlsx({{ref("AX"), cell("AX", "<v>1E400</v>")}}),
         "单元格 AX57 的数值 1E400 超出了可以保存的范围", 0},
        {"1E400 as text in the amount", xlsx({{ref("AX"), inlineText("AX", "1E400")}}),
         "单元格 AX57 的数值 1E400 超出了可以保存的范围", 0},
        {"-1E400 as text in a count", xlsx({{ref("AW"), inlineText("AW", "-1E400")}}),
         "单元格 AW57 的数值 -1E400 超出了可以保存的范围", 0},
        {"2147483648 in a count", xlsx({{ref("AW"), inlineText("AW", "2147483648")}}),
         "单元格 AW57 的数值 2147483648 超出了可以保存的范围", 0},
        {"1e-400 as a number in the amount", xlsx({{ref("AX"), cell("AX", "<v>1e-400</v>")}}), nullptr, 0},
        {"1e-400 as text in the amount", xlsx({{ref("AX"), inlineText("AX", "1e-400")}}), nullptr, 0},
        {"1e-400 as text in counts",
         xlsx({{ref("D"), inlineText("D", "1e-400")}, {ref("AW"), inlineText("AW", "1e-400")}}), nullptr, 0},
        {"a formula giving a stored number", xlsx({{ref("AX"), cell("AX", "<f>SUM(AX13:AX56)</f><v>12.5</v>")}}),
         nullptr, 12.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db::run(u"delete from "_s + kind.table);
        // The same path, with no file suffix, serves both .xlsx and .xls cases, so the import must
        // tell the formats apart without the suffix.
        const QString path = dir_.filePath(u"hostile"_s);
        c.save(path);
        try {
            // A refusal returned as a problem fails here. A refusal case that gets past this line
            // adds a failure too. A stored case compares the total's amount: for example, blanks
            // around 81 store 81, and 1e-400 stores 0.
            EXPECT_FALSE(importSubordinateWorkbook(path));
            if (c.refusal)
                ADD_FAILURE() << "imported";
            else
                EXPECT_EQ(row(kind, u"合计"_s).value(u"pcse"_s).toDouble(), c.amount);
        } catch (const std::exception& e) {
            // Only part of the message is given, so it is found by substring.
            if (c.refusal)
                EXPECT_NE(QString::fromUtf8(e.what()).indexOf(QString::fromUtf8(c.refusal)), -1) << e.what();
            else
                ADD_FAILURE() << e.what();
            // A thrown refusal must leave the table empty.
            EXPECT_EQ(storedRows(kind), 0);
        }
    }
}

// The sample saved by another spreadsheet program as .xls and .xlsx (also
// with its parts in UTF-16, and written by openpyxl after a chart sheet): the
// filing date typed as a date is stored as the spreadsheet shows it, and the
// 合计 row's SUM formulas give their totals.
TEST_F(SubordinateImportTest, WorkbooksOfOtherProgramsImportAsTheyShow)
{
    // Each file is a sample written by another program. Every one must store the same fill date,
    // totals and amount.
    const ReportKind& kind = reconsiderationKind();
    for (const QString& name : {u"interop.xls"_s, u"interop.xlsx"_s, u"interop-blank-zero.xls"_s,
                                u"interop-blank-zero.xlsx"_s, u"interop-utf16.xlsx"_s, u"interop-chart-first.xlsx"_s}) {
        SCOPED_TRACE(name.toStdString());
        db::run(u"delete from "_s + kind.table);
        // The path comes from CASEMOOR_SOURCE_DIR. If that variable is empty, QDir resolves the
        // path against the current directory.
        ASSERT_FALSE(importSubordinateWorkbook(
            QDir(qEnvironmentVariable("CASEMOOR_SOURCE_DIR")).filePath(u"spreadsheet/tests/data/"_s + name)));
        EXPECT_EQ(db::selectValue(u"select filltime from lowerapper"_s).toString(), u"2011-1-7"_s);
        const QSqlRecord total = row(kind, u"合计"_s);
        EXPECT_EQ(total.value(kind.columns[1].name).toInt(), 3);
        EXPECT_EQ(total.value(kind.columns[4].name).toInt(), 1);
        EXPECT_EQ(total.value(u"pcse"_s).toDouble(), 12.5);
        EXPECT_EQ(total.value(u"expand3"_s).toString(), u"130608"_s);
        EXPECT_EQ(row(kind, categoryName(2)).value(kind.columns[1].name).toInt(), 2);
        EXPECT_TRUE(row(kind, categoryName(3)).value(kind.columns[1].name).isNull());  // a blank for 0
        EXPECT_TRUE(row(kind, categoryName(3)).value(kind.columns[45].name).isNull()); // TRUE counts 0
    }
}

// The parts of `book` saved at `path`.
WorkbookPackage savedParts(const Workbook& book, const QString& path)
{
    // Saves `book` and reads back every part as name and data. Throws std::runtime_error when the
    // file cannot be opened.
    book.saveAs(path);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    const std::string bytes = file.readAll().toStdString();
    return XlsxPackage(bytes).allParts();
}

// A reconsideration report saved at `path` as the second of three tabs:
// a chart first, then the report (its sheet rewritten by `encode`), then
// a litigation report or an empty notes sheet, which the relationships list
// first.
void saveAfterAChart(const QString& path, bool notesLast, const std::function<std::string(std::string)>& encode)
{
    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    // The third sheet defaults to an empty worksheet. When notesLast is false, it becomes the
    // litigation report's sheet instead.
    std::string last = "<worksheet xmlns=\"" + main + "\"><sheetData/></worksheet>";
    if (!notesLast)
        for (const auto& [name, data] : savedParts(upwardWorkbook(litigationKind()), path))
            if (name == "xl/worksheets/sheet1.xml")
                last = data;
    // Saving the reconsideration report to the same path overwrites the litigation file read
    // above.
    WorkbookPackage parts = savedParts(upwardWorkbook(reconsiderationKind()), path);
    for (auto& [name, data] : parts) {
        if (name == "xl/workbook.xml") {
            const std::size_t begin = data.find("<sheets>");
            const std::size_t end = data.find("</sheets>");
            // The replacement opens the sheets element but does not close it, so the original
            // </sheets> left at `end` closes it. The tab order becomes chart, report, then the
            // other sheet.
            data.replace(begin, end - begin,
                         "<sheets><sheet name=\"图表\" sheetId=\"3\" r:id=\"rId8\"/>"
                         "<sheet name=\"行政复议\" sheetId=\"1\" r:id=\"rId1\"/>"
                         "<sheet name=\"其他\" sheetId=\"2\" r:id=\"rId9\"/>");
        } else if (name == "xl/_rels/workbook.xml.rels") {
            // Inserting before the first existing relationship makes the list name rId9 and rId8
            // before the report's rId1. So relationship order differs from tab order.
            data.insert(data.find("<Relationship "), "<Relationship Id=\"rId9\" Type=\"" + rel +
                                                         "/worksheet\" Target=\"worksheets/sheet2.xml\"/>"
                                                         "<Relationship Id=\"rId8\" Type=\"" +
                                                         rel + "/chartsheet\" Target=\"chartsheets/sheet1.xml\"/>");
        } else if (name == "xl/worksheets/sheet1.xml") {
            // Only the report's own sheet gets the encoding under test.
            data = encode(data);
        }
    }
    parts.emplace_back("xl/worksheets/sheet2.xml", last);
    parts.emplace_back("xl/chartsheets/sheet1.xml", "<chartsheet xmlns=\"" + main + "\"><sheetViews/></chartsheet>");
    writeWorkbookPackage(path, parts);
}

// The report is the first worksheet in tab order, whatever comes before or
// after it and in whichever encoding its sheet is stored.
TEST_F(SubordinateImportTest, TheFirstWorksheetInTabOrderImports)
{
    const auto same = [](std::string xml) { return xml; };
    // For example, "encoding=\"UTF-8\"" is 9 + 1 + 5 + 1 = 16 characters, which is the span
    // replaced. A sheet without that declaration is only re-encoded.
    const auto utf16 = [](bool little) {
        return [little](std::string xml) {
            if (const std::size_t at = xml.find("encoding=\"UTF-8\""); at != std::string::npos)
                xml.replace(at, 16, "encoding=\"UTF-16\"");
            return casemoor::testing::utf16Bytes(xml, little);
        };
    };
    const struct {
        const char* what;
        bool notesLast;
        std::function<std::string(std::string)> encode;
    } cases[] = {
        {"a chart first, a litigation report last", false, same},
        {"a chart first, an empty notes sheet last", true, same},
        {"the report in UTF-16LE", false, utf16(true)},
        {"the report in UTF-16BE", true, utf16(false)},
        {"the report in UTF-8 after a byte-order mark", false, [](std::string xml) { return "\xEF\xBB\xBF" + xml; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir_.filePath(u"tabs.xlsx"_s);
        saveAfterAChart(path, c.notesLast, c.encode);
        const auto problem = importSubordinateWorkbook(path);
        EXPECT_FALSE(problem) << problem->text.toStdString();
        // The report tab alone is imported. Even when the last tab is a litigation report, no
        // litigation row is stored.
        EXPECT_EQ(storedRows(reconsiderationKind()), kCategoryListSize);
        EXPECT_EQ(storedRows(litigationKind()), 0);
        db::run(u"delete from "_s + reconsiderationKind().table);
    }
}

// The category table where the layout puts it: the kind's data rows hold each
// category once, in any order; a row inserted in the table, or a category
// typed twice or mistyped, is refused naming the row, and nothing is stored.
TEST_F(SubordinateImportTest, CategoryRowsHoldEachCategoryOnce)
{
    const ReportKind& kind = reconsiderationKind();
    // Writes category i at position i+1 from 45 down to `at`, then blanks `at`, pushing 合计 past
    // the table. For example, at = 18 blanks position 18, which is sheet row 30.
    const auto insertBlankRow = [&](int at) {
        return [=](Workbook& book) {
            for (int i = kCategoryListSize; i >= at; --i)
                book.setText(workbookRow(kind, i + 1), 1, categoryName(i));
            book.setText(workbookRow(kind, at), 1, QString());
        };
    };
    const auto setCategory = [&](int i, const QString& text) {
        return [=](Workbook& book) { book.setText(workbookRow(kind, i), 1, text); };
    };
    // Every category refusal ends with this text.
    const QString tail = u"。第 13 至 57 行应是报表的 45 个类别（合计在内），每个类别一行，请改正后再导入！"_s;
    const struct {
        const char* what;
        std::function<void(Workbook&)> change;
        QString refusal; // empty when stored
    } cases[] = {
        {"a blank row above row 30", insertBlankRow(18), u"第 30 行没有类别"_s + tail},
        {"a blank row just above 合计", insertBlankRow(45), u"第 57 行没有类别"_s + tail},
        {"a category typed twice", setCategory(5, categoryName(1)), u"第 17 行的类别“公安”在上面已经有了"_s + tail},
        {"a category typed twice, once with a blank after it", setCategory(5, u"公安 "_s),
         u"第 17 行的类别“公安”在上面已经有了"_s + tail},
        {"a mistyped category", setCategory(44, u"其它"_s), u"第 56 行的“其它”不是报表的类别"_s + tail},
        {"blanks alone", setCategory(44, u"\u3000 \n"_s), u"第 56 行没有类别"_s + tail},
        {"a blank inside a category", setCategory(44, u" 其\u3000他 "_s),
         u"第 56 行的“其【全角空格 U+3000】他”（其中有看不见的字符，已在【】中写出）不是报表的类别"_s + tail},
        {"a zero-width space inside a category", setCategory(1, u"公\u200B安"_s),
         u"第 13 行的“公【零宽空格 U+200B】安”（其中有看不见的字符，已在【】中写出）不是报表的类别"_s + tail},
        {"a zero-width space before a category", setCategory(1, u"\u200B公安"_s),
         u"第 13 行的“【零宽空格 U+200B】公安”（其中有看不见的字符，已在【】中写出）不是报表的类别"_s + tail},
        {"sorted categories, 合计 first",
         [&](Workbook& book) {
             for (int i = 1; i <= kCategoryListSize; ++i)
                 book.setText(workbookRow(kind, i), 1, categoryName(kCategoryListSize + 1 - i));
         },
         QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Workbook book = upwardWorkbook(kind);
        c.change(book);
        const auto problem = import(book);
        if (c.refusal.isEmpty()) {
            // problem->text is evaluated only when the expectation fails, which is when problem
            // holds a value.
            EXPECT_FALSE(problem) << problem->text.toStdString();
            EXPECT_EQ(storedRows(kind), kCategoryListSize);
            // With 合计 typed first, its stored sequence is 1, so expand6 follows the workbook, not
            // the list.
            EXPECT_EQ(row(kind, u"合计"_s).value(u"expand6"_s).toInt(), 1);
        } else {
            ASSERT_TRUE(problem);
            EXPECT_EQ(problem->text, c.refusal);
            EXPECT_EQ(problem->shown, ImportProblem::Shown::Information);
            EXPECT_EQ(storedRows(kind), 0);
        }
        db::run(u"delete from "_s + kind.table);
    }
}

// A category cell reads as the year summary reads a category: blanks and line
// breaks of any kind around it do not count. The row is stored under the
// list's own name, so the summary adds it to that category.
// A litigation row carrying `n` cases over and closing them all.
void setCarriedOver(Workbook& book, const ReportKind& kind, int row, int n)
{
    // Putting the same n in sqjz and wc keeps the row's rules balanced.
    book.setInteger(row, workbookColumn(*kind.column(u"sqjz"_s)), n);
    book.setInteger(row, workbookColumn(*kind.column(u"wc"_s)), n);
}

TEST_F(SubordinateImportTest, BlanksAroundACategoryDoNotCount)
{
    const ReportKind& kind = litigationKind();
    const struct {
        const char* what;
        QString before;
        QString after;
    } blanks[] = {
        {"a blank before", u" "_s, QString()},
        {"a blank after", QString(), u" "_s},
        {"a tab and blanks around", u"\t "_s, u"  "_s},
        {"a full-width blank after", QString(), u"\u3000"_s},
        {"full-width blanks around", u"\u3000"_s, u"\u3000\u3000"_s},
        {"a no-break space after", QString(), u"\u00A0"_s},
        {"a line break after", QString(), u"\n"_s},
        {"a line break before", u"\r\n"_s, QString()},
        {"a line separator after", QString(), u"\u2028"_s},
        {"a paragraph separator after", QString(), u"\u2029"_s},
        {"an em space and a narrow no-break space", u"\u2003"_s, u"\u202F"_s},
    };
    const int first = workbookRow(kind, 1); // 公安
    const int total = workbookRow(kind, 45);
    for (const auto& b : blanks) {
        SCOPED_TRACE(b.what);
        Workbook book = upwardWorkbook(kind);
        // Wraps the cells of 公安, category 5 and 合计 in the case's blanks.
        for (const int r : {first, workbookRow(kind, 5), total})
            book.setText(r, kCategoryColumn, b.before + book.text(r, kCategoryColumn) + b.after);
        // Only 公安 and the total carry cases, so the total equals 公安 and the rules hold.
        setCarriedOver(book, kind, first, 2);
        setCarriedOver(book, kind, total, 2);
        const auto problem = import(book);
        ASSERT_FALSE(problem) << problem->text.toStdString();
        QStringList stored;
        // Ordered by expand6, the stored names must equal categoryList() exactly, so every blank
        // was trimmed away.
        for (const QSqlRecord& r : db::selectAll(u"select tcomtype from "_s + kind.table + u" order by expand6"_s))
            stored << r.value(0).toString();
        EXPECT_EQ(stored, categoryList());
        buildYearSummary(kind, u"2010"_s);
        // The summary counts 公安 once, under its list name.
        EXPECT_EQ(summaryRow(kind, u"公安"_s).value(u"sqjz"_s).toInt(), 2);
        EXPECT_EQ(summaryRow(kind, u"合计"_s).value(u"sqjz"_s).toInt(), 2);
        db::run(u"delete from "_s + kind.table);
    }
}

// A row an earlier build stored with the cell's blank is the row a new
// import of the sender's report replaces, under the list's name: the summary
// does not count the category twice.
TEST_F(SubordinateImportTest, ReimportReplacesARowStoredWithItsBlanks)
{
    const ReportKind& kind = litigationKind();
    Workbook book = upwardWorkbook(kind);
    setCarriedOver(book, kind, workbookRow(kind, 1), 2);
    setCarriedOver(book, kind, workbookRow(kind, 45), 2);
    ASSERT_FALSE(import(book));
    // Rewrites 公安 with a trailing blank, standing for a row stored that way.
    db::run(u"update "_s + kind.table + u" set tcomtype=? where tcomtype=?"_s, {u"公安 "_s, u"公安"_s});

    setCarriedOver(book, kind, workbookRow(kind, 1), 3);
    setCarriedOver(book, kind, workbookRow(kind, 45), 3);
    ASSERT_FALSE(import(book));
    // Still 45 rows: the blank-suffixed row was replaced, not joined by a second 公安 row.
    EXPECT_EQ(storedRows(kind), kCategoryListSize);
    EXPECT_EQ(row(kind, u"公安"_s).value(u"sqjz"_s).toInt(), 3);
    buildYearSummary(kind, u"2010"_s);
    EXPECT_EQ(summaryRow(kind, u"公安"_s).value(u"sqjz"_s).toInt(), 3);
}

// Notes typed below the report, or a row style run down the sheet, are read
// with the sheet and leave the report as it is.
TEST_F(SubordinateImportTest, LongSheetsBelowTheReportImport)
{
    const ReportKind& kind = reconsiderationKind();
    const struct {
        const char* what;
        std::string rows;
    } cases[] = {
        {"60,000 rows of five notes", casemoor::testing::noteRows(100, 60000)},
        {"100,000 styled empty rows", casemoor::testing::styledEmptyRows(100, 100000)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        db::run(u"delete from "_s + kind.table);
        const QString path = dir_.filePath(u"long.xlsx"_s);
        casemoor::testing::saveWithRowsBelow(upwardWorkbook(kind), c.rows, path);
        EXPECT_FALSE(importSubordinateWorkbook(path));
        EXPECT_EQ(storedRows(kind), kCategoryListSize);
    }
}

TEST_F(SubordinateImportTest, ReimportEditsInPlaceAndKeepsTheFirstReceipt)
{
    const ReportKind& kind = litigationKind();
    // A saved-only 公安 row of the same sender exists before the first import.
    reportRow(kind, kSender, u"公安"_s).values({{u"sqjz"_s, 5}, {u"wsj"_s, 5}}).savedOnly().insert();
    Workbook book = upwardWorkbook(kind);
    ASSERT_FALSE(import(book));
    // The second header changes only the fill date, the head and the phone, which is made empty.
    reports::UpwardReportHeader second = sampleHeader(kind);
    second.fillDate = u"2011-2-1"_s;
    second.head = u"新负责人"_s;
    second.phone = QString();
    reports::writeUpwardReportHeader(book, second);
    ASSERT_FALSE(import(book));

    EXPECT_EQ(storedRows(kind), 45);
    const QSqlRecord gongan = row(kind, u"公安"_s);
    // The blank workbook cell replaced the earlier 5, and the row's expand7 stays null.
    EXPECT_TRUE(gongan.value(u"sqjz"_s).isNull());
    EXPECT_TRUE(gongan.value(u"expand7"_s).isNull());
    EXPECT_EQ(count(u"select count(*) from lowers"_s), 1);
    const QSqlRecord lower = db::selectFirst(u"select * from lowers"_s).value();
    EXPECT_EQ(lower.value(u"expand"_s).toString(), u"新负责人"_s);
    // An empty phone is stored as null, not as an empty text.
    EXPECT_TRUE(lower.value(u"phone"_s).isNull());
    // The receipt is kept and updated: filltime follows the second import, while unitspeople keeps
    // the first import's value.
    EXPECT_EQ(count(u"select count(*) from lowerapper"_s), 1);
    const QSqlRecord receipt = db::selectFirst(u"select * from lowerapper"_s).value();
    EXPECT_EQ(receipt.value(u"filltime"_s).toString(), u"2011-2-1"_s);
    EXPECT_EQ(receipt.value(u"unitspeople"_s).toString(), u"王五"_s);
}

} // namespace
