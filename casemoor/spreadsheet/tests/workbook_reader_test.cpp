/*
 * Tests the workbook reader against hostile, damaged, foreign-format and interop files. Every case
 * must either be read with the expected cell text or be refused with a WorkbookError whose message
 * contains a given fragment. Handmade .xlsx files are built from workbookParts and handmadeZip,
 * and legacy files from the compound-file and record builders. The interop tests read sample files
 * found through CASEMOOR_SOURCE_DIR. The last tests check serial dates, number texts, decimal
 * parsing and cell-reference names on their own.
 */
#include "spreadsheet/cell_reference.h"
#include "spreadsheet/workbook.h"
#include "spreadsheet/workbook_reader.h"
#include "spreadsheet/workbook_values.h"
#include "support/tabbed_workbook.h"
#include "testing/handmade_xls.h"
#include "testing/handmade_zip.h"
#include "testing/hostile_workbooks.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <limits>
#include <numeric>
#include <optional>
#include <string>

namespace casemoor {
namespace {

using testing::handmadeZip;
using testing::kMacroSheet;
using testing::Tab;
using testing::tabbedWorkbook;
using testing::utf16Bytes;
using testing::workbookParts;
using testing::ZipEntry;

// Reserves the whole length first, so building the multi-megabyte inputs below takes one
// allocation.
std::string repeat(const std::string& s, std::size_t times)
{
    std::string out;
    out.reserve(s.size() * times);
    for (std::size_t i = 0; i < times; ++i)
        out += s;
    return out;
}

// nested("<t>x</t>", 2) gives <r><r><t>x</t></r></r>. With depths of 100000 and 1000000, the cases
// below test nesting depth apart from element count.
std::string nested(const std::string& inner, std::size_t depth)
{
    return repeat("<r>", depth) + inner + repeat("</r>", depth);
}

// 40 MB of zeros: past the cap of one inflated part, a few kilobytes packed.
const std::string& huge()
{
    // Built once on first use and shared by every case that needs it; 40u << 20 is 40 * 1048576
    // bytes.
    static const std::string data(40u << 20, '0');
    return data;
}

// Takes the parts by value, so `change` edits a private copy (for example a wrong declared size or
// an extra part) before zipping.
std::string zipWith(std::vector<ZipEntry> parts, const std::function<void(std::vector<ZipEntry>&)>& change)
{
    change(parts);
    return handmadeZip(parts);
}

// Reading `bytes` is refused with a message holding `refusal`.
void expectRefused(const std::string& bytes, const char* refusal)
{
    // Reaching ADD_FAILURE means the bytes were read although a refusal was expected. An exception
    // other than WorkbookError is not caught and fails the test.
    try {
        readWorkbookBytes(bytes);
        ADD_FAILURE() << "read";
    } catch (const WorkbookError& e) {
        EXPECT_NE(std::string(e.what()).find(refusal), std::string::npos) << e.what();
    }
}

// A row holding only A1 as the inline string "x". Many cases add to it and expect "x" back, which
// shows the file was read despite what was added.
const std::string kA1 = "<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>x</t></is></c></row>";

// Each hostile file is read or refused quickly with a WorkbookError; it never
// crashes, hangs or takes memory the file's real bytes do not justify, and
// what it holds is read as a spreadsheet shows it or not at all.
TEST(WorkbookReaderHostileFiles, AreReadOrRefusedWithAMessage)
{
    // Exactly one of a1 and refusal is set in each case. The expectations say a declared size far
    // too large or too small still reads. So does an overflowing shared-string index, giving empty
    // text. A formula's stored empty text is read too, unless every formula of a legacy workbook
    // written by some other program holds one.
    const struct {
        const char* what;
        std::string bytes;
        const char* a1;      // A1 when the file is read
        const char* refusal; // part of the message when it is refused
    } cases[] = {
        {"deep nesting in an inline string",
         handmadeZip(workbookParts("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is>" + nested("<t>x</t>", 100000) +
                                   "</is></c></row>")),
         "x", nullptr},
        {"deep nesting in a shared string",
         handmadeZip(workbookParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c></row>",
                                   "<si>" + nested("<t>y</t>", 100000) + "</si>")),
         "y", nullptr},
        {"a million nested elements",
         handmadeZip(workbookParts("<row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is>" + nested("<t>x</t>", 1000000) +
                                   "</is></c></row>")),
         nullptr, "的元素超过 1000000 个"},
        {"a million elements with names outside ASCII",
         handmadeZip(workbookParts("<row r=\"1\">" + repeat("<\xC3\xA9/>", 1000001) + "</row>")), nullptr,
         "的元素超过 1000000 个"},
        {"rows named with a prefix outside ASCII", handmadeZip(workbookParts(kA1 + repeat("<\xC3\xA9:row/>", 70000))),
         "x", nullptr},
        {"a million attributes", handmadeZip(workbookParts("<row r=\"1\"" + repeat(" a=\"\"", 1000000) + "/>")),
         nullptr, "的元素超过 1000000 个"},
        {"a sheet whose declared size is 4 GB",
         zipWith(workbookParts(kA1), [](auto& p) { p[1].declaredSize = 0xFFFFFFF0u; }), "x", nullptr},
        {"a sheet whose declared size is too small",
         zipWith(workbookParts(kA1), [](auto& p) { p[1].declaredSize = 3; }), "x", nullptr},
        {"a sheet inflating past the cap", zipWith(workbookParts(kA1), [](auto& p) { p[1].data = huge(); }), nullptr,
         "解压后超过 32 MB"},
        {"an unused huge part",
         zipWith(workbookParts(kA1),
                 [](auto& p) {
                     // A part that nothing names, 40 MB once inflated: A1 must still read, so its
                     // size alone is not a reason to refuse the file.
                     p.push_back({"xl/media/huge.bin", huge()});
                 }),
         "x", nullptr},
        {"100,000 styled empty rows",
         handmadeZip(workbookParts(kA1 + repeat("<row s=\"1\" customFormat=\"1\" ht=\"15\"/>", 100000))), "x", nullptr},
        {"more rows than a sheet has", handmadeZip(workbookParts(kA1 + repeat("<row/>", 1048576))), nullptr,
         "工作表太大，无法读取：超过 1048576 行"},
        {"more cells than the cap", testing::manyCellsXlsx(500, 1000), nullptr,
         "工作表太大，无法读取：单元格超过 500000 个"},
        {"a sheet data element that is never closed", handmadeZip(workbookParts(kA1 + "<row>")), nullptr, "无法解析"},
        {"an end tag too many in the sheet data", handmadeZip(workbookParts(kA1 + "</row><row/>")), nullptr,
         "无法解析"},
        {"a row number past the last row", handmadeZip(workbookParts("<row r=\"4294967297\"/>")), nullptr, "无效"},
        {"a column reference that overflows",
         handmadeZip(workbookParts("<row r=\"1\"><c r=\"AAAAAAAAAAAAAAAA1\"><v>1</v></c></row>")), nullptr, "无效"},
        {"a row reference that overflows",
         handmadeZip(workbookParts("<row r=\"1\"><c r=\"A99999999999999999999\"><v>1</v></c></row>")), nullptr, "无效"},
        {"a shared string index that overflows",
         handmadeZip(workbookParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>99999999999999999999</v></c></row>",
                                   "<si><t>y</t></si>")),
         "", nullptr},
        {"one shared string copied into many cells", testing::sharedTextXlsx(1 << 20, 1000), nullptr,
         "单元格的文字共超过 16 MB"},
        {"one legacy shared string copied into many cells", testing::sharedTextXls(60000, 1000), nullptr,
         "单元格的文字共超过 16 MB"},
        {"a million and one legacy shared strings", testing::emptySharedStringsXls(1'000'001), nullptr,
         "共享字符串超过 1000000 个"},
        {"a zip directory of 10,001 entries", testing::manyEntriesZip(10'001), nullptr, "部件超过 10000 个"},
        {"compound-file chains through the same sectors", testing::sharedChainsXls(8, 9), nullptr,
         "旧格式工作簿已损坏"},
        {"a formula without a stored result", testing::formulaWithoutResultXlsx(), nullptr, "保存一次"},
        {"a formula whose stored result is an empty text",
         handmadeZip(workbookParts("<row r=\"1\"><c r=\"A1\" t=\"str\"><f>IF(B1=0,\"\",B1)</f><v></v></c></row>")), "",
         nullptr},
        {"TRUE typed, kept as a formula",
         handmadeZip(workbookParts("<row r=\"1\"><c r=\"A1\" t=\"b\"><f>TRUE()</f><v>1</v></c></row>")), "TRUE",
         nullptr},
        {"a legacy workbook whose every formula holds an empty text", testing::emptyResultFormulaXls(), nullptr,
         "单元格 A1 的公式没有保存计算结果"},
        {"a spreadsheet program's legacy workbook whose every formula shows \"\"",
         testing::handmadeCompoundFile(
             {{u"Workbook", testing::biffWorkbook(testing::biffRecord(0x008C, {"\x01\x00\x56\x00", 4}),
                                                  testing::emptyResultFormulaRecord(1, 1))}}),
         "", nullptr},
        {"a legacy empty text beside a total a program calculated",
         testing::handmadeCompoundFile(
             {{u"Workbook", testing::biffWorkbook({}, testing::emptyResultFormulaRecord(1, 1) +
                                                          testing::numberResultFormulaRecord(2, 1, 3))}}),
         "", nullptr},
        {"a legacy infinity",
         testing::handmadeCompoundFile(
             {{u"Workbook",
               testing::biffWorkbook({}, testing::numberRecord(1, 1, std::numeric_limits<double>::infinity()))}}),
         "\u221E", nullptr}, // refused where counted
        {"a legacy NaN",
         testing::handmadeCompoundFile(
             {{u"Workbook",
               testing::biffWorkbook({}, testing::numberRecord(1, 1, std::numeric_limits<double>::quiet_NaN()))}}),
         "NaN", nullptr},
        {"a formula without a stored result outside the cells read",
         handmadeZip(workbookParts(kA1 + "<row r=\"2\"><c r=\"B2\"><f>SUM(A1:A1)</f></c></row>")), "x", nullptr},
        {"two parts of one name", testing::duplicatePartXlsx("xl/worksheets/sheet1.xml"), nullptr, "出现了两次"},
        {"two parts whose names differ in case", testing::duplicatePartXlsx("XL/Worksheets/Sheet1.xml"), nullptr,
         "出现了两次"},
        {"a reference to NUL", testing::referenceXlsx("&#0;"), nullptr, "不允许的字符"},
        {"a reference to a surrogate", testing::referenceXlsx("&#xD800;"), nullptr, "不允许的字符"},
        {"a reference past Unicode", testing::referenceXlsx("&#x110000;"), nullptr, "不允许的字符"},
        {"a reference that overflows", testing::referenceXlsx("&#99999999999;"), nullptr, "不允许的字符"},
        {"a reference to a character", testing::referenceXlsx("&#x4E09;&#19977;"), "王三三五", nullptr},
        {"a password-protected .xlsx", testing::encryptedXlsx(), nullptr, "工作簿有密码保护"},
        {"no zip at all", "PK\x03\x04 broken", nullptr, "压缩包"},
        {"a zip shorter than its zip64 end record", testing::shortZip64Tail(), nullptr, "压缩包"},
        {"a SUM stored as 0 by a writer asking for recalculation", testing::zeroResultFormulaXlsx(), nullptr,
         "单元格 A1 的公式没有保存计算结果"},
        {"an error value", testing::errorValueXlsx("#DIV/0!"), nullptr, "单元格 A1 的值是错误值 #DIV/0!"},
        {"a legacy error value", testing::errorValueXls(0x17), nullptr, "单元格 A1 的值是错误值 #REF!"},
        {"1e-400 stored as a number", testing::numberTextXlsx("1e-400"), "0", nullptr},
        {"1E400 stored as a number", testing::numberTextXlsx("1E400"), "1E400", nullptr}, // refused where counted
        {"a number with blanks around it", testing::numberTextXlsx(" 81\n "), "81", nullptr},
        {"a workbook part named by the package's relationships", testing::relationshipNamedWorkbookXlsx(), "x",
         nullptr},
        {"a dialog sheet named by 100,000 sheet records", testing::repeatedDialogSheetXls(100'000, 100'000), nullptr,
         "旧格式工作簿已损坏"},
        {"a compound file cut after its header",
         std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(600, '\0'), nullptr, "旧格式工作簿已损坏"},
    };
    // text(1, 1) is taken inside the try, so a WorkbookError thrown by the cell itself counts as a
    // refusal, the same as one from reading.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // A file that reads when only a refusal was given fails the case, and so does a
            // refusal when only an A1 text was given.
            const QString a1 = readWorkbookBytes(c.bytes).text(1, 1);
            if (c.a1)
                EXPECT_EQ(a1, QString::fromUtf8(c.a1));
            else
                ADD_FAILURE() << "read";
        } catch (const WorkbookError& e) {
            if (c.refusal)
                EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
            else
                ADD_FAILURE() << e.what();
        }
    }
}

TEST(WorkbookReaderFiles, OnlyRegularFilesAreOpened)
{
    // The temporary directory and the FIFO in it are removed when `dir` goes out of scope.
    QTemporaryDir dir;
    const QString fifo = QDir(dir.path()).filePath(QStringLiteral("pipe.xlsx"));
    // mkfifo is POSIX, so this test needs a system that has it; 0600 gives the owner read and
    // write.
    ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    EXPECT_THROW(readWorkbook(fifo), WorkbookError); // at once, without a writer
    // A directory and a path that does not exist must both fail with WorkbookError rather than any
    // other exception.
    EXPECT_THROW(readWorkbook(dir.path()), WorkbookError);
    EXPECT_THROW(readWorkbook(QDir(dir.path()).filePath(QStringLiteral("missing.xlsx"))), WorkbookError);
}

// Cells without r take the column after the cell before them, and a row without r takes the row
// after the last. So row 3's unnamed cells land in A3, B3 and, after E3, in F3, and the next row
// becomes row 4.
TEST(WorkbookReaderCells, RowsAndCellsWithoutNumbersFollowTheirNeighbours)
{
    const WorkbookCells cells = readWorkbookBytes(handmadeZip(
        workbookParts("<row r=\"3\"><c><v>1</v></c><c><v>2</v></c><c r=\"E3\"><v>5</v></c><c><v>6</v></c></row>"
                      "<row><c t=\"b\"><v>1</v></c><c t=\"str\"><v>s</v></c><c t=\"e\"><v>#DIV/0!</v></c></row>")));
    EXPECT_EQ(cells.text(3, 1), QStringLiteral("1"));
    EXPECT_EQ(cells.text(3, 2), QStringLiteral("2"));
    EXPECT_EQ(cells.text(3, 6), QStringLiteral("6"));
    EXPECT_EQ(cells.text(4, 1), QStringLiteral("TRUE"));
    EXPECT_EQ(cells.text(4, 2), QStringLiteral("s"));
    EXPECT_THROW(cells.text(4, 3), WorkbookError); // an error value is no text to take
    // Row and column 0 lie outside the sheet and give empty text instead of throwing.
    EXPECT_TRUE(cells.text(0, 0).isEmpty());
}

TEST(WorkbookReaderCells, DateFormattedNumbersShowTheDay)
{
    // A cell's s picks the xf at that place in cellXfs. Style 1 uses built-in id 14 and style 2
    // the quoted year-month-day format 164. Style 3 uses format 165, whose "d" is quoted, and
    // style 4 uses built-in id 20. Index 99 lies past the five xfs.
    const std::string styles = "<numFmts count=\"2\"><numFmt numFmtId=\"164\" "
                               "formatCode=\"yyyy&quot;年&quot;m&quot;月&quot;d&quot;日&quot;\"/>"
                               "<numFmt numFmtId=\"165\" formatCode=\"0.00&quot;d&quot;\"/></numFmts>"
                               "<cellXfs count=\"5\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"164\"/>"
                               "<xf numFmtId=\"165\"/><xf numFmtId=\"20\"/></cellXfs>";
    const WorkbookCells cells = readWorkbookBytes(handmadeZip(
        workbookParts("<row r=\"23\"><c r=\"A23\"><v>40550</v></c><c r=\"B23\" s=\"1\"><v>40550</v></c>"
                      "<c r=\"C23\" s=\"2\"><v>40550.75</v></c><c r=\"D23\" s=\"3\"><v>40550</v></c>"
                      "<c r=\"E23\" s=\"4\"><v>0.5</v></c><c r=\"F23\" s=\"99\"><v>7</v></c>"
                      "<c r=\"G23\" t=\"d\"><v>2011-01-07T00:00:00</v></c><c r=\"H23\" t=\"d\"><v>soon</v></c></row>",
                      {}, styles)));
    // Serial 40550 is 2011-01-07 by the count serialDateText uses, but without a date style it
    // stays a number.
    EXPECT_EQ(cells.text(23, 1), QStringLiteral("40550"));
    EXPECT_EQ(cells.text(23, 2), QStringLiteral("2011-1-7"));
    // The .75 fraction is a time of day, and it is dropped when only the day is shown.
    EXPECT_EQ(cells.text(23, 3), QStringLiteral("2011-1-7"));
    EXPECT_EQ(cells.text(23, 4), QStringLiteral("40550")); // "d" in quotes is no day
    EXPECT_EQ(cells.text(23, 5), QStringLiteral("0.5"));   // a time of day only
    EXPECT_EQ(cells.text(23, 6), QStringLiteral("7"));     // style index outside the table
    EXPECT_EQ(cells.text(23, 7), QStringLiteral("40550")); // a cell of the date type, shown as a number
    // A date-typed value that is no ISO date is kept as its own text instead of being refused.
    EXPECT_EQ(cells.text(23, 8), QStringLiteral("soon"));
}

// Cells of the date type show their day under a date format and their serial
// number under any other, counted from 1899-12-30 as LibreOffice 7.4 shows
// them (so 1900-01-01 is 2 there); a time alone stays text.
TEST(WorkbookReaderCells, DateTypedCellsShowTheirSerialUnderOtherStyles)
{
    // Style 0 is General, 1 uses built-in id 14, 2 built-in id 2 and 3 the custom "0.0". The
    // expected "81" under "0.0" shows that a number format's decimals are not applied; only style
    // 1 turns the serial into a day.
    const std::string styles = "<numFmts count=\"1\"><numFmt numFmtId=\"164\" formatCode=\"0.0\"/></numFmts>"
                               "<cellXfs count=\"4\"><xf numFmtId=\"0\"/><xf numFmtId=\"14\"/><xf numFmtId=\"2\"/>"
                               "<xf numFmtId=\"164\"/></cellXfs>";
    const struct {
        const char* iso;
        const char* general; // under styles 0, 2 and 3
        const char* dated;   // under style 1
        std::optional<double> number;
    } cases[] = {
        {"1900-03-21", "81", "1900-3-21", 81},
        {"2011-01-07", "40550", "2011-1-7", 40550},
        {"2011-01-07T12:00:00", "40550.5", "2011-1-7", 40550.5},
        {"1899-12-31", "1", "1899-12-31", 1},
        {"1900-01-01", "2", "1900-1-1", 2},
        {"1900-02-28", "60", "1900-2-28", 60},
        {"1900-03-01", "61", "1900-3-1", 61},
        {"1899-12-30", "0", "1899-12-30", 0},
        {"12:00:00", "12:00:00", "12:00:00", std::nullopt},
    };
    std::string rows;
    // Row i + 1 holds the case's ISO text in A to D, each cell with the style whose index is its
    // column letter minus 'A' (C gets style 2).
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const std::string r = std::to_string(i + 1);
        rows += "<row r=\"" + r + "\">";
        for (const char* column : {"A", "B", "C", "D"})
            rows += "<c r=\"" + std::string(column) + r + "\" s=\"" + std::to_string(column[0] - 'A') +
                    "\" t=\"d\"><v>" + cases[i].iso + "</v></c>";
        rows += "</row>";
    }
    const WorkbookCells cells = readWorkbookBytes(handmadeZip(workbookParts(rows, {}, styles)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const int row = static_cast<int>(i) + 1;
        SCOPED_TRACE(cases[i].iso);
        for (const int column : {1, 3, 4})
            EXPECT_EQ(cells.text(row, column), QString::fromUtf8(cases[i].general)) << column;
        EXPECT_EQ(cells.text(row, 2), QString::fromUtf8(cases[i].dated));
        // number(1, 1) gives the same serial as a double, and nothing for the time-only case,
        // which stays text.
        EXPECT_EQ(cells.number(row, 1), cases[i].number);
    }
}

// Long sheets are read a slice at a time: thousands of rows of notes below
// the report, markup in comments and CDATA that looks like row ends, and
// cells far below all come out as written.
TEST(WorkbookReaderCells, LongSheetsAreReadWhole)
{
    // Rows 2 to 60001 each hold five shared-string cells with index r % 3. So row 30000 (remainder
    // 0) shows 甲 and row 60001 (remainder 1) shows 乙.
    std::string rows = kA1;
    for (int r = 2; r <= 60001; ++r) {
        const std::string n = std::to_string(r);
        rows += "<row r=\"" + n + "\" spans=\"1:5\">";
        for (const char* column : {"A", "B", "C", "D", "E"})
            rows += "<c r=\"" + std::string(column) + n + "\" t=\"s\"><v>" + std::to_string(r % 3) + "</v></c>";
        rows += "</row>";
        // The comment and processing instruction, with </row> and </sheetData> inside, follow row
        // 30000. They must end neither the row nor the sheet data, so every row after them must
        // still be read.
        if (r == 30000)
            rows += "<!-- </row></sheetData> --><?pi </row>?>";
    }
    // XFD1048576 is the highest column and row that parseCellReference accepts. The "</row>&"
    // inside CDATA must come back as plain text, not markup.
    rows += "<row r=\"1048576\"><c r=\"XFD1048576\" t=\"inlineStr\"><is><t><![CDATA[</row>&]]></t></is></c></row>";
    const WorkbookCells cells =
        readWorkbookBytes(handmadeZip(workbookParts(rows, "<si><t>甲</t></si><si><t>乙</t></si><si><t>丙</t></si>")));
    // One cell in row 1, five in each of the 60000 rows, and the last cell: 300002 in all.
    EXPECT_EQ(cells.size(), 1u + 60000u * 5u + 1u);
    EXPECT_EQ(cells.text(1, 1), QStringLiteral("x"));
    EXPECT_EQ(cells.text(30000, 5), QStringLiteral("甲"));
    EXPECT_EQ(cells.text(60001, 1), QStringLiteral("乙"));
    EXPECT_EQ(cells.text(1048576, 16384), QStringLiteral("</row>&"));
}

// Worksheet 1 is the first tab that is a worksheet, in the order of the
// tabs; the relationships may list the sheets in any order.
TEST(WorkbookReaderSheets, TheFirstWorksheetInTabOrderIsRead)
{
    // listed gives tab indexes in the order their relationships are written. The <sheets> list is
    // always in tab order, so it alone decides which tab is first.
    const struct {
        const char* what;
        std::vector<Tab> tabs;
        std::vector<std::size_t> listed;
        bool strict;
    } cases[] = {
        {"a chart first, the reconsideration report second, a litigation report last",
         {{"chartsheet", "图表"}, {"worksheet", "复议"}, {"worksheet", "应诉"}},
         {2, 0, 1},
         false},
        {"a chart first, the report, then an empty notes sheet listed first",
         {{"chartsheet", "图表"}, {"worksheet", "复议"}, {"worksheet", nullptr}},
         {2, 1, 0},
         false},
        {"the report, then an empty notes sheet listed first",
         {{"worksheet", "复议"}, {"worksheet", nullptr}},
         {1, 0},
         false},
        {"worksheets listed in the reverse of their tabs",
         {{"worksheet", "复议"}, {"worksheet", "应诉"}, {"worksheet", "说明"}},
         {2, 1, 0},
         false},
        {"strict names, a chart first",
         {{"chartsheet", "图表"}, {"worksheet", "复议"}, {"worksheet", "应诉"}},
         {2, 0, 1},
         true},
        {"strict names, worksheets listed in reverse", {{"worksheet", "复议"}, {"worksheet", "应诉"}}, {1, 0}, true},
        {"a dialog sheet first", {{"dialogsheet", "对话框"}, {"worksheet", "复议"}}, {0, 1}, false},
        {"a macro sheet first", {{kMacroSheet, "宏"}, {"worksheet", "复议"}}, {0, 1}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            // Every case expects "复议", the A1 of the first tab whose type is worksheet. A chart,
            // dialog or macro tab before it, or an empty worksheet listed first, must not be read
            // instead.
            EXPECT_EQ(readWorkbookBytes(tabbedWorkbook(c.tabs, c.listed, c.strict)).text(1, 1), QStringLiteral("复议"));
        } catch (const WorkbookError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    // A workbook of charts alone has no worksheet to read.
    EXPECT_THROW(readWorkbookBytes(tabbedWorkbook({{"chartsheet", "图表"}}, {0}, false)), WorkbookError);
}

// A legacy workbook's first worksheet likewise: the sheet records of a
// chart, a macro sheet or a module before it are passed over.
TEST(WorkbookReaderSheets, LegacySheetsBeforeTheWorksheetArePassedOver)
{
    // One file per type: a sheet record of that type next to a worksheet whose label sets A1 to
    // "复议", which must be the cell read.
    for (const char type : {'\x02', '\x01', '\x06'}) {
        SCOPED_TRACE(static_cast<int>(type));
        // At offset 0, visible, of that type, named "C".
        const std::string other = std::string(5, '\0') + type + std::string("\x01\0C", 3);
        const std::string stream =
            testing::biffWorkbook(testing::biffRecord(0x0085, other), testing::labelRecord(1, 1, u"复议"));
        EXPECT_EQ(readWorkbookBytes(testing::handmadeCompoundFile({{u"Workbook", stream}})).text(1, 1),
                  QStringLiteral("复议"));
    }
}

// A sheet record of type 0 names a worksheet or a dialog sheet, told apart
// only by the WSBOOL record in the sheet's own records: a dialog sheet is
// passed over like a chart.
TEST(WorkbookReaderSheets, LegacyDialogSheetsAreNoWorksheets)
{
    using testing::biffRecord;
    using testing::labelRecord;
    using testing::wsBoolRecord;
    // The records a sheet starts with (calculation mode, default row
    // height), then WSBOOL with the flags a spreadsheet program writes.
    const std::string leading =
        biffRecord(0x000D, std::string("\x01\x00", 2)) + biffRecord(0x0225, std::string("\x00\x00\xFF\x00", 4));
    // dialog and report differ only in their WSBOOL flags, by 0x0010, the flag the fifth case sets
    // alone; there, 0xFFEF sets every flag but that one.
    const std::string dialog = leading + wsBoolRecord(0x04D1) + labelRecord(1, 1, u"对话框");
    const std::string report = leading + wsBoolRecord(0x04C1) + labelRecord(1, 1, u"复议");
    // The chart's records carry a label too, so reading the chart as worksheet 1 would give "图表"
    // instead of the report.
    const std::string chart = labelRecord(1, 1, u"图表");
    const struct {
        const char* what;
        std::vector<testing::BiffSheet> sheets;
        const char* a1; // none: refused as a workbook without a worksheet
    } cases[] = {
        {"a dialog sheet first, then the report", {{0, dialog}, {0, report}}, "复议"},
        {"the report first, then a dialog sheet", {{0, report}, {0, dialog}}, "复议"},
        {"a chart, two dialog sheets, then the report", {{2, chart}, {0, dialog}, {0, dialog}, {0, report}}, "复议"},
        {"a dialog sheet, then a worksheet without WSBOOL", {{0, dialog}, {0, labelRecord(1, 1, u"复议")}}, "复议"},
        {"the dialog flag alone, then a worksheet with every other flag",
         {{0, wsBoolRecord(0x0010) + chart}, {0, wsBoolRecord(0xFFEF) + labelRecord(1, 1, u"复议")}},
         "复议"},
        {"a dialog sheet alone", {{0, dialog}}, nullptr},
        {"a dialog sheet and a chart", {{0, dialog}, {2, chart}}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file =
            testing::handmadeCompoundFile({{u"Workbook", testing::biffWorkbookOfSheets({}, c.sheets)}});
        // A case without a1 must be refused for having no worksheet, whether the dialog sheet
        // stands alone or next to a chart.
        if (!c.a1) {
            expectRefused(file, "工作簿没有工作表");
            continue;
        }
        try {
            EXPECT_EQ(readWorkbookBytes(file).text(1, 1), QString::fromUtf8(c.a1));
        } catch (const WorkbookError& e) {
            ADD_FAILURE() << e.what();
        }
    }
}

// Declarations placed before a part's XML. kDeclaredUtf16 also heads a part stored as UTF-8 in one
// case, which must still be read correctly.
const std::string kDeclaredUtf16 = "<?xml version=\"1.0\" encoding=\"UTF-16\" standalone=\"yes\"?>\r\n";
const std::string kDeclaredUtf8 = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";

// A1 a shared string with a blank, B1 an inline string with a character
// outside the Basic Multilingual Plane.
std::vector<ZipEntry> encodedParts()
{
    // The trailing blank in "公安 " checks that shared strings keep their spaces. The four UTF-8
    // bytes after 乙 must come back as \U00020000, a character outside the BMP that UTF-16 stores
    // as a surrogate pair.
    return workbookParts("<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c>"
                         "<c r=\"B1\" t=\"inlineStr\"><is><t>乙\xF0\xA0\x80\x80</t></is></c></row>",
                         "<si><t>公安 </t></si>");
}

// `parts` with each part whose name contains one of `names` rewritten.
std::string recoded(std::vector<ZipEntry> parts, std::initializer_list<const char*> names,
                    const std::function<std::string(const std::string&)>& change)
{
    // Matching is by substring, so "sheet1" picks the first sheet only, while ".xml" also matches
    // any name ending ".xml.rels".
    for (ZipEntry& part : parts)
        for (const char* name : names)
            if (part.name.find(name) != std::string::npos)
                part.data = change(part.data);
    return handmadeZip(parts);
}

// Each part is read in the encoding its byte-order mark or declaration
// names, the sheet and the shared strings in slices too.
TEST(WorkbookReaderEncodings, PartsAreReadInTheEncodingTheyName)
{
    // The second argument of utf16Bytes chooses little-endian. The third, false in one case below,
    // leaves out the byte-order mark, as that case's name says.
    const auto le = [](const std::string& xml) { return utf16Bytes(kDeclaredUtf16 + xml, true); };
    const auto be = [](const std::string& xml) { return utf16Bytes(kDeclaredUtf16 + xml, false); };
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"a UTF-16LE sheet", recoded(encodedParts(), {"sheet1"}, le)},
        {"a UTF-16BE sheet", recoded(encodedParts(), {"sheet1"}, be)},
        {"a UTF-16LE string table", recoded(encodedParts(), {"sharedStrings"}, le)},
        {"a UTF-16BE string table", recoded(encodedParts(), {"sharedStrings"}, be)},
        {"every part in UTF-16LE", recoded(encodedParts(), {".xml"}, le)},
        {"every part in UTF-16BE", recoded(encodedParts(), {".xml"}, be)},
        {"UTF-16LE without a byte-order mark",
         recoded(encodedParts(), {"sheet1", "sharedStrings"},
                 [](const std::string& xml) { return utf16Bytes(kDeclaredUtf16 + xml, true, false); })},
        {"UTF-8 with a byte-order mark",
         recoded(encodedParts(), {".xml"},
                 [](const std::string& xml) { return "\xEF\xBB\xBF" + kDeclaredUtf8 + xml; })},
        {"UTF-16 declared, stored as UTF-8",
         recoded(encodedParts(), {".xml"}, [](const std::string& xml) { return kDeclaredUtf16 + xml; })},
        {"ISO-8859-1 declared around UTF-8 text kept in references",
         recoded(encodedParts(), {".xml"},
                 [](const std::string& xml) {
                     // Replaces each UTF-8 text with numeric character references, so the
                     // non-ASCII characters survive a part read as ISO-8859-1. Only the first
                     // occurrence of each text is replaced.
                     std::string text = "<?xml version='1.0' encoding='ISO-8859-1'?>" + xml;
                     for (const auto& [utf8, reference] :
                          {std::pair<std::string, std::string>{"公安", "&#20844;&#23433;"},
                           {"乙\xF0\xA0\x80\x80", "&#x4E59;&#x20000;"}})
                         if (const auto at = text.find(utf8); at != std::string::npos)
                             text.replace(at, utf8.size(), reference);
                     return text;
                 })},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            const WorkbookCells cells = readWorkbookBytes(c.bytes);
            EXPECT_EQ(cells.text(1, 1), QStringLiteral("公安 "));
            EXPECT_EQ(cells.text(1, 2), QStringLiteral("乙\U00020000"));
        } catch (const WorkbookError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    // Characters past ASCII in ISO-8859-1 itself.
    const std::string latin = "<?xml version=\"1.0\" encoding=\"iso-8859-1\"?><worksheet><sheetData><row r=\"1\">"
                              "<c r=\"A1\" t=\"inlineStr\"><is><t>caf\xE9</t></is></c></row></sheetData></worksheet>";
    // The whole sheet part becomes `latin`. Its \xE9 byte is é in ISO-8859-1 but not valid UTF-8
    // on its own, so "café" comes back only if the declaration is obeyed.
    EXPECT_EQ(readWorkbookBytes(recoded(workbookParts(kA1), {"sheet1"}, [&](const std::string&) { return latin; }))
                  .text(1, 1),
              QStringLiteral("café"));
}

// Thousands of UTF-16 rows cross the slices the sheet is read in.
TEST(WorkbookReaderEncodings, LongUtf16SheetsAreReadWhole)
{
    // Each row's text holds its own number, so reading rows 15000 and 30000 checks that rows
    // crossing slice boundaries keep their place.
    std::string rows;
    for (int r = 1; r <= 30000; ++r) {
        const std::string n = std::to_string(r);
        rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"inlineStr\"><is><t>第" + n + "行</t></is></c></row>";
    }
    for (const bool little : {true, false}) {
        SCOPED_TRACE(little ? "LE" : "BE");
        const WorkbookCells cells = readWorkbookBytes(
            recoded(workbookParts(rows), {"sheet1"}, [&](const std::string& xml) { return utf16Bytes(xml, little); }));
        // Exactly one cell per row: a row lost or split where a slice ends would change this
        // count.
        EXPECT_EQ(cells.size(), 30000u);
        EXPECT_EQ(cells.text(15000, 1), QStringLiteral("第15000行"));
        EXPECT_EQ(cells.text(30000, 1), QStringLiteral("第30000行"));
    }
}

// Encodings a workbook may not use and UTF-16 that is no text are refused
// with a message; the caps count the UTF-8 that UTF-16 becomes.
TEST(WorkbookReaderEncodings, OtherEncodingsAndDamagedUtf16AreRefused)
{
    // Replaces sheet1 whole with `bytes` and keeps the other parts of a workbook whose A1 is "x".
    const auto sheetOf = [](const std::string& bytes) {
        return recoded(workbookParts(kA1), {"sheet1"}, [&](const std::string&) { return bytes; });
    };
    const std::string sheet = "<worksheet><sheetData>" + kA1 + "</sheetData></worksheet>";
    // 1000001 empty elements, one past the count the hostile cases refuse. Encoded as UTF-16, they
    // check that the count is kept after conversion. 甲 takes two bytes in UTF-16 and three in
    // UTF-8, which is how `wide` and `text` pass the caps only once converted.
    const std::string many =
        "<worksheet><sheetData><row r=\"1\">" + repeat("<x/>", 1000001) + "</row></sheetData></worksheet>";
    // 22 MB of UTF-16, 33 MB once UTF-8.
    const std::string wide =
        "<worksheet><sheetData>" + kA1 + "<!--" + repeat("甲", 11u << 20) + "--></sheetData></worksheet>";
    // 21 MB of UTF-16 each, 63 MB once UTF-8, and the styles past 64 MB.
    const std::string text = repeat("甲", (21u << 20) / 2 - 16);
    const struct {
        const char* what;
        std::string bytes;
        const char* refusal;
    } cases[] = {
        {"a sheet declared in GBK", sheetOf("<?xml version=\"1.0\" encoding=\"GBK\"?>" + sheet), "使用 GBK 编码"},
        {"a sheet declared in Windows-1252", sheetOf("<?xml version=\"1.0\" encoding='windows-1252' ?>" + sheet),
         "使用 windows-1252 编码"},
        {"a UTF-32 sheet", sheetOf(std::string("\xFF\xFE\0\0", 4) + sheet), "使用 UTF-32 编码"},
        {"UTF-16 cut inside a character", sheetOf(utf16Bytes(sheet, true) + std::string(1, '\0')), "无法解析"},
        {"UTF-16 with half a surrogate pair", sheetOf(utf16Bytes(sheet, true) + std::string("\x00\xD8", 2)),
         "无法解析"},
        {"UTF-16 with a low surrogate alone", sheetOf(utf16Bytes(sheet, false) + std::string("\xDC\x00", 2)),
         "无法解析"},
        {"a UTF-16 sheet of a million elements", sheetOf(utf16Bytes(many, true)), "的元素超过 1000000 个"},
        {"a UTF-16 sheet past the cap of a part once UTF-8", sheetOf(utf16Bytes(wide, true)), "解压后超过 32 MB"},
        {"UTF-16 parts past the cap of all parts once UTF-8",
         recoded(workbookParts(kA1, "<si><t>x</t></si>", "<cellXfs/>"), {"sheet1", "sharedStrings", "styles"},
                 [&](const std::string& xml) {
                     // The comment is put before the part's last end tag, so the root stays closed
                     // after it and the part remains well-formed. Each of the three parts grows by
                     // just under 21 MB of UTF-16.
                     const std::size_t close = xml.rfind("</");
                     return utf16Bytes(xml.substr(0, close) + "<!--" + text + "-->" + xml.substr(close), true);
                 }),
         "工作簿解压后超过 64 MB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case must be refused; a case that reads fails inside expectRefused.
        expectRefused(c.bytes, c.refusal);
    }
}

TEST(WorkbookValues, SerialDaysAsSpreadsheetsCountThem)
{
    const struct {
        double serial;
        bool date1904;
        const char* day;
    } cases[] = {
        {1, false, "1900-1-1"},     {59, false, "1900-2-28"},       {60, false, "1900-2-29"}, {61, false, "1900-3-1"},
        {40550, false, "2011-1-7"}, {2958465, false, "9999-12-31"}, {0, true, "1904-1-1"},    {39088, true, "2011-1-7"},
    };
    // Serial 60 is the 1900-02-29 that spreadsheets count, so 1900-02-28 is 59 here but 60 among
    // the date-typed cells counted from 1899-12-30; 1900-03-01 is 61 in both. In the 1904 system
    // serial 0 is 1904-01-01.
    for (const auto& c : cases)
        EXPECT_EQ(serialDateText(c.serial, c.date1904).value_or("none"), c.day) << c.serial;
    // Serials below 0 or past 2958465, which is 9999-12-31, give no day.
    EXPECT_FALSE(serialDateText(-1, false));
    EXPECT_FALSE(serialDateText(2958466, false));
    EXPECT_EQ(numberText(12.5), "12.5");
    // 0.1 + 0.2 is not exactly 0.3 as a double, yet its text is "0.3".
    EXPECT_EQ(numberText(0.1 + 0.2), "0.3");
    EXPECT_EQ(numberText(130608), "130608");
    // Negative zero is shown without its sign.
    EXPECT_EQ(numberText(-0.0), "0");
}

TEST(WorkbookValues, DecimalNumbersPastTheRangeOfADouble)
{
    const double inf = std::numeric_limits<double>::infinity();
    // Values too small for a double become zero with their sign, and values too large become
    // infinity. Text that is not a plain decimal gives nothing: inf, nan, a comma, a leading plus,
    // an empty string, a lone point or a bare exponent. "1000000000000e-315" is 1e12 * 1e-315 =
    // 1e-303, so the digits offset the exponent.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"12.5", 12.5},
        {"-3", -3},
        {"1e-400", 0.0},
        {"-1e-400", -0.0},
        {"1E400", inf},
        {"-1E400", -inf},
        {"0.0000000001e-399", 0.0},
        {"1000000000000e-315", 1e-303},
        {"1e308", 1e308},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1,5", std::nullopt},
        {"", std::nullopt},
        {".", std::nullopt},
        {"+1", std::nullopt},
        {"1e", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decimalNumber(c.text), c.value) << c.text;
    // A 1 in the 401st decimal place lies below the smallest double and reads as 0.
    std::string tiny = "0." + std::string(400, '0') + "1";
    EXPECT_EQ(decimalNumber(tiny), 0.0);
    // 1 followed by 400 zeros, times 10^-50, is 10^350, past the range of a double, so the result
    // is infinity.
    EXPECT_EQ(decimalNumber("1" + std::string(400, '0') + "e-50"), inf);
}

} // namespace
} // namespace casemoor

namespace casemoor {
namespace {

QString sample(const char* name)
{
    // With CASEMOOR_SOURCE_DIR unset the directory is empty, and QDir takes the path as relative
    // to the working directory.
    return QDir(qEnvironmentVariable("CASEMOOR_SOURCE_DIR"))
        .filePath(QStringLiteral("spreadsheet/tests/data/") + QLatin1String(name));
}

// A filled report as another spreadsheet program saves it in both formats
// (and the .xls rewritten with 4096-byte sectors, the .xlsx with its sheet
// and strings in UTF-16, and the report written by openpyxl after a chart
// sheet): the formula totals give their stored results, the filing date the
// day.
TEST(WorkbookReaderInterop, FormulaResultsAndDatesAsTheSpreadsheetShowsThem)
{
    // Every sample holds the same report, so one set of expected texts serves all five files,
    // whatever their format or encoding.
    for (const char* name :
         {"interop.xls", "interop.xlsx", "interop-4096.xls", "interop-utf16.xlsx", "interop-chart-first.xlsx"}) {
        SCOPED_TRACE(name);
        const WorkbookCells cells = readWorkbook(sample(name));
        EXPECT_EQ(cells.text(13, 1), QStringLiteral("公安"));
        EXPECT_EQ(cells.text(57, 1), QStringLiteral("合计"));
        EXPECT_EQ(cells.text(13, 3), QStringLiteral("1"));
        EXPECT_EQ(cells.text(12, 4), QStringLiteral("1"));
        EXPECT_EQ(cells.text(57, 5), QStringLiteral("3")); // SUM of 1 and 2
        EXPECT_EQ(cells.text(57, 4), QStringLiteral("0")); // SUM of nothing
        EXPECT_EQ(cells.text(57, 50), QStringLiteral("12.5"));
        EXPECT_EQ(cells.text(60, 1), QStringLiteral("合计")); // a formula giving text
        EXPECT_EQ(cells.text(23, 53), QStringLiteral("2011-1-7"));
        EXPECT_EQ(cells.text(24, 53), QStringLiteral("2010"));
        EXPECT_EQ(cells.text(26, 53), QStringLiteral("130608"));
        EXPECT_EQ(cells.text(18, 53), QStringLiteral("河北省保定市清苑县人民政府法制办公室"));
        // An empty cell inside the report reads as empty text, not as a refusal.
        EXPECT_TRUE(cells.text(12, 51).isEmpty());
    }
}

// The compound file around the workbook stream, damaged in ways that lead a
// careless reader past its buffers: every variant is read or refused, never
// more.
TEST(WorkbookReaderInterop, DamagedLegacyFilesAreRefused)
{
    // The intact sample is the base; each case changes its bytes at one fixed offset.
    QFile file(sample("interop.xls"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const std::string good = file.readAll().toStdString();
    const struct {
        const char* what;
        std::size_t at;
        std::string bytes;
    } cases[] = {
        {"sector size", 30, std::string("\x20\x00", 2)},
        {"allocation table sector outside the file", 76, "\xF0\xFF\xFF\x0F"},
        {"directory outside the file", 48, "\x00\x00\x01\x00"},
        {"a chain that loops", 512, std::string("\x00\x00\x00\x00", 4)},
        {"cut in the middle", good.size() / 2, std::string()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A case with no bytes cuts the file at `at`. replace then inserts nothing at the end, so
        // the file stays cut; the other cases overwrite bytes.size() bytes in place.
        std::string bad = c.bytes.empty() ? good.substr(0, c.at) : good;
        bad.replace(c.at, c.bytes.size(), c.bytes);
        // A damaged variant may also be read. Only a refusal's wording is checked, and any
        // exception other than WorkbookError fails the test.
        try {
            readWorkbookBytes(bad);
        } catch (const WorkbookError& e) {
            // Told in the user's words: no record or sector names.
            QString message = QString::fromUtf8(e.what());
            message.remove(QRegularExpression(QStringLiteral("Excel|\\.xlsx?")));
            // Once Excel, .xls and .xlsx are removed, no run of two or more Latin letters may
            // remain in the message.
            EXPECT_FALSE(message.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")))) << e.what();
        }
    }
    // Unlike the cases above, which may read, the file cut at half its length must be refused.
    EXPECT_THROW(readWorkbookBytes(good.substr(0, good.size() / 2)), WorkbookError);
}

// `data` cut into units of `unit` bytes, unit k put at place order[k].
std::string scatter(const std::string& data, std::size_t unit, const std::vector<std::uint32_t>& order)
{
    // The output holds order.size() whole units; the last unit's short tail is left as zero bytes.
    std::string out(order.size() * unit, '\0');
    for (std::size_t k = 0; k < order.size(); ++k)
        data.copy(&out[order[k] * unit], unit, k * unit);
    return out;
}

// A handmade legacy file (one FAT sector first, 512-byte sectors) whose
// workbook stream lies in regular sectors or in the mini stream, its units
// in chain order or with the first two swapped.
std::string legacyFileWith(const std::string& stream, bool mini, bool swapped)
{
    using testing::get32At;
    using testing::put32At;
    constexpr std::uint32_t kEnd = 0xFFFFFFFE;
    // The number of units rounds up: a 1000-byte stream needs two 512-byte units or sixteen
    // 64-byte ones.
    const std::size_t unit = mini ? 64 : 512;
    std::vector<std::uint32_t> order((stream.size() + unit - 1) / unit);
    std::iota(order.begin(), order.end(), 0u);
    // Swapping needs at least two units. order [1, 0, 2, ...] puts unit 0 at place 1 and unit 1 at
    // place 0.
    if (swapped)
        std::swap(order[0], order[1]);
    // Sector n starts at byte (n + 1) * 512, so sector 0 comes right after the 512-byte header.
    const auto at = [](std::uint32_t sector) { return (std::size_t{sector} + 1) * 512; };
    if (!mini) {
        std::string file = testing::handmadeCompoundFile({{u"Workbook", stream}});
        // The directory's second entry, 128 bytes after the first, is taken as the Workbook's. The
        // 32-bit value 116 bytes into it is read as the stream's first sector.
        const std::size_t entry = at(get32At(file, testing::kDirectoryStartField)) + 128;
        const std::uint32_t first = get32At(file, entry + 116);
        const std::string placed = scatter(stream, unit, order);
        // The scattered units overwrite the sectors from `first` on, so the stream keeps its
        // sectors, with its units in a new order.
        file.replace(at(first), placed.size(), placed);
        for (std::size_t k = 0; k < order.size(); ++k)
            put32At(file, 512 + 4 * (first + order[k]), k + 1 < order.size() ? first + order[k + 1] : kEnd);
        // The entry then starts at the sector holding unit 0, which is first + 1 when swapped.
        put32At(file, entry + 116, first + order[0]);
        return file;
    }
    // 128 entries of four bytes fill one 512-byte sector, so the stream may have at most 128 mini
    // units (8192 bytes). Unused entries stay 0xFFFFFFFF.
    std::vector<std::uint32_t> next(128, 0xFFFFFFFF);
    for (std::size_t k = 0; k < order.size(); ++k)
        next[order[k]] = k + 1 < order.size() ? order[k + 1] : kEnd;
    std::string miniFat(4 * next.size(), '\0');
    for (std::size_t i = 0; i < next.size(); ++i)
        put32At(miniFat, 4 * i, next[i]);
    const std::string miniStream = scatter(stream, unit, order);
    // Workbook gets an empty stream here and is pointed into the mini stream below. Mini and
    // MiniFat carry the scattered units and their table.
    std::string file = testing::handmadeCompoundFile({{u"Workbook", {}}, {u"Mini", miniStream}, {u"MiniFat", miniFat}});
    const std::size_t root = at(get32At(file, testing::kDirectoryStartField));
    // Directory entries lie 128 bytes apart in the order given, root first. The root gets the Mini
    // entry's first sector and the mini stream's size. The Workbook entry gets the first unit's
    // index and the stream's size, and the header gets the MiniFat entry's first sector.
    put32At(file, root + 116, get32At(file, root + 2 * 128 + 116));
    put32At(file, root + 120, static_cast<std::uint32_t>(miniStream.size()));
    put32At(file, root + 128 + 116, order[0]);
    put32At(file, root + 128 + 120, static_cast<std::uint32_t>(stream.size()));
    put32At(file, testing::kMiniFatStartField, get32At(file, root + 3 * 128 + 116));
    // A stream smaller than this cutoff is read from the mini stream, so the workbook stream must
    // stay below 4096 bytes here.
    put32At(file, testing::kMiniCutoffField, 4096);
    return file;
}

// The workbook stream is read in its chain's order, whether it lies in
// regular sectors or in the mini stream and whether or not its units follow
// one another in the file.
TEST(WorkbookReaderInterop, LegacyStreamsAreReadInChainOrder)
{
    // 700 characters make the stream longer than one 512-byte sector and eleven 64-byte units, so
    // both layouts have at least two units to swap.
    std::string text;
    for (int i = 0; i < 70; ++i)
        text += "0123456789";
    const std::string stream = testing::biffWorkbook(testing::sstRecords({text}), testing::labelSst(1, 1, 0));
    for (const bool mini : {false, true}) {
        for (const bool swapped : {false, true}) {
            SCOPED_TRACE(std::string(mini ? "mini" : "regular") + (swapped ? ", swapped" : ", in order"));
            try {
                // The shared string must come back whole in both layouts, which it does only if
                // the units are joined in chain order and not file order.
                EXPECT_EQ(readWorkbookBytes(legacyFileWith(stream, mini, swapped)).text(1, 1),
                          QString::fromStdString(text));
            } catch (const WorkbookError& e) {
                ADD_FAILURE() << e.what();
            }
        }
    }
}

// Files a user may pick instead of a workbook are named for what they are.
TEST(WorkbookReaderInterop, OtherFormatsAreNamed)
{
    // Each fragment names the format found. A zip of another kind and text that is neither markup
    // nor separated, such as "hello", get the generic refusal instead.
    const struct {
        const char* what;
        std::string bytes;
        const char* refusal;
    } cases[] = {
        {"an OpenDocument spreadsheet",
         handmadeZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet", false},
                      {"content.xml", "<office:document-content/>"}}),
         "OpenDocument 格式"},
        {"an OpenDocument template",
         handmadeZip({{"mimetype", "application/vnd.oasis.opendocument.spreadsheet-template", false},
                      {"content.xml", "<office:document-content/>"}}),
         "OpenDocument 格式"},
        {"another zip", handmadeZip({{"word/document.xml", "<w:document/>"}}), "文件不是 Excel 工作簿"},
        {"comma-separated text", "公安,1,2\n", "文件是以逗号或制表符分隔的文本（CSV 或 TSV）"},
        {"tab-separated text in GBK", "\xB9\xAB\xB0\xB2\t1\t2\r\n", "（CSV 或 TSV）"},
        {"tab-separated UTF-16 text", std::string("\xFF\xFE\x6C\x51\x09\x00\x31\x00\x0A\x00", 10), "（CSV 或 TSV）"},
        {"an HTML table saved as .xls", testing::htmlTableExcel(), "文件是网页（HTML 表格）"},
        {"XML Spreadsheet 2003 saved as .xls", testing::xmlSpreadsheet2003(), "文件是 XML 电子表格 2003 格式"},
        {"a binary workbook", testing::binaryWorkbookXlsb(), "文件是 Excel 二进制工作簿（.xlsb）"},
        {"other text", "hello", "文件不是 Excel 工作簿"},
    };
    // The GBK and UTF-16 cases expect bytes past ASCII to leave the tab in the first line
    // recognised as separated text.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectRefused(c.bytes, c.refusal);
    }
}

TEST(CellReference, NamesCellsAsSpreadsheetsShowThemAndReadsThemBack)
{
    const struct {
        CellPosition cell;
        const char* name;
    } cases[] = {{{1, 1}, "A1"},   {{7, 26}, "Z7"},    {{1, 27}, "AA1"},
                 {{2, 52}, "AZ2"}, {{18, 53}, "BA18"}, {{1048576, 16384}, "XFD1048576"}};
    // Each case checks both directions: the column name plus the row number gives the reference,
    // and parseCellReference gives the row and column back. XFD is 24 * 676 + 6 * 26 + 4 = 16384.
    for (const auto& c : cases) {
        EXPECT_EQ(workbookColumnName(static_cast<int>(c.cell.column)) + QString::number(c.cell.row),
                  QString::fromLatin1(c.name));
        const auto back = parseCellReference(c.name);
        ASSERT_TRUE(back) << c.name;
        EXPECT_EQ(back->row, c.cell.row);
        EXPECT_EQ(back->column, c.cell.column);
    }
}

} // namespace
} // namespace casemoor
