/*
 * Tests how the imports read numbers from cells. It checks the grammar isNumericText accepts,
 * readCellNumber's half-to-even rounding and fallback, and the range checks that throw
 * CellConversionError. It also covers how cells that other programs write count, in .xlsx and
 * legacy .xls form. Workbooks are built either through Workbook and cellsOf, or as raw bytes
 * through the handmade zip and compound-file helpers.
 */
#include "spreadsheet/workbook_reader.h"
#include "testing/handmade_xls.h"
#include "testing/handmade_zip.h"
#include "testing/hostile_workbooks.h"
#include "testing/saved_cells.h"
#include "upward/number_cells.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

using namespace casemoor;
using namespace casemoor::reports;
using casemoor::testing::biffWorkbook;
using casemoor::testing::cellsOf;
using casemoor::testing::emptyResultFormulaRecord;
using casemoor::testing::handmadeCompoundFile;
using casemoor::testing::handmadeZip;
using casemoor::testing::numberRecord;
using casemoor::testing::numberResultFormulaRecord;
using casemoor::testing::workbookParts;
using namespace Qt::StringLiterals;

namespace {

// Only spaces may lead, not tabs. A trailing blank, a comma or a second point leaves characters
// unread, and an exponent needs digits. "." and "e5" pass because the scan only asks that
// something follows the sign and that every character is used.
TEST(IsNumericText, AcceptsWhatTheDecimalConversionAccepts)
{
    const struct {
        const char16_t* text;
        bool numeric;
    } cases[] = {
        {u"", false},    {u"   ", false}, {u"+", false},   {u"1,000", false}, {u"1 ", false},
        {u"\t1", false}, {u"abc", false}, {u"1e", false},  {u"1e+", false},   {u"1.2.3", false},
        {u"12", true},   {u"  12", true}, {u"-3", true},   {u"+3", true},     {u"2.5", true},
        {u".5", true},   {u"1e3", true},  {u"1E-2", true}, {u".", true},      {u"e5", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isNumericText(QString::fromUtf16(c.text)), c.numeric) << QString::fromUtf16(c.text).toStdString();
}

TEST(ReadCellNumber, RoundsHalvesToEvenAndFallsBackOnText)
{
    Workbook book = Workbook::blank();
    const struct {
        const char16_t* text;
        std::int32_t expected;
    } cases[] = {{u"2.5", 2},   {u"3.5", 4},    {u"-2.5", -2}, {u"7", 7},     {u"  8", 8}, {u".", 0},
                 {u"e5", 0},    {u"1,000", -1}, {u"9 ", -1},   {u"word", -1}, {u"", -1},   {u"2147483647", 2147483647},
                 {u"1e-400", 0}};
    for (const auto& c : cases) {
        book.setText(1, 1, QString::fromUtf16(c.text));
        // The same workbook is saved and read again for each case, since setText overwrites A1.
        EXPECT_EQ(readCellNumber(cellsOf(book), 1, 1, -1), c.expected) << QString::fromUtf16(c.text).toStdString();
    }
    // A number cell written as a decimal follows the number path: 2.5 still rounds to 2, while
    // readCellDecimal keeps 2.5.
    book.setDecimal(2, 1, 2.5);
    EXPECT_EQ(readCellNumber(cellsOf(book), 2, 1, 0), 2);
    EXPECT_DOUBLE_EQ(readCellDecimal(cellsOf(book), 2, 1, 0), 2.5);
}

// A number cell's value decides, not its 15-digit text: 3.4999999999999996
// shows as "3.5" but is below the half. A text cell is read from its text.
TEST(ReadCellNumber, NumberCellsRoundTheirOwnValue)
{
    // The cells are raw sheet XML so a value can carry more digits than the reader's 15-digit text
    // shows.
    const WorkbookCells cells = readWorkbookBytes(handmadeZip(
        workbookParts("<row r=\"1\"><c r=\"A1\"><v>3.4999999999999996</v></c><c r=\"B1\"><v>2.5000000000000004</v></c>"
                      "<c r=\"C1\" t=\"inlineStr\"><is><t>3.4999999999999996</t></is></c></row>")));
    EXPECT_EQ(cells.text(1, 1), QStringLiteral("3.5"));
    EXPECT_EQ(readCellNumber(cells, 1, 1, -1), 3);
    // 2.5000000000000004 lies above the half, so it rounds to 3 rather than to the even 2.
    EXPECT_EQ(readCellNumber(cells, 1, 2, -1), 3);
    // C1 is a text cell, so its full text is parsed by numericValue and stays below the half.
    EXPECT_EQ(readCellNumber(cells, 1, 3, -1), 3);
    EXPECT_EQ(readCellDecimal(cells, 1, 1, -1), 3.4999999999999996);
}

TEST(ReadCellNumber, ValueBeyondThirtyTwoBitsIsAConversionError)
{
    Workbook book = Workbook::blank();
    // 2147483648 and -2147483649 lie just outside the 32-bit range. 1e999 parses as an infinity,
    // which cellValue refuses before any rounding.
    for (const char16_t* text : {u"2147483648", u"-2147483649", u"1e999"}) {
        book.setText(1, 1, QString::fromUtf16(text));
        EXPECT_THROW(readCellNumber(cellsOf(book), 1, 1, 0), CellConversionError);
    }
    book.setText(1, 1, u"1E400"_s);
    EXPECT_THROW(readCellDecimal(cellsOf(book), 1, 1, 0), CellConversionError);
    // Underflow is not refused: 1e-400 reads as 0, where 1E400 overflows.
    book.setText(1, 1, u"1e-400"_s);
    EXPECT_EQ(readCellDecimal(cellsOf(book), 1, 1, -1), 0);
}

// How each kind of cell other programs write counts: a formula's text, empty
// or boolean result as any text (the default), numbers as they are written
// or shown, and a refusal quoting the number as the file writes it.
TEST(ReadCellNumber, CellsOfOtherProgramsCountAsTheyShow)
{
    // Each case builds a one-cell workbook as .xlsx or legacy .xls bytes. A1 is read with fallback
    // -1, so -1 means the cell counted as text.
    const auto xlsx = [](const std::string& cell) {
        return handmadeZip(workbookParts("<row r=\"1\">" + cell + "</row>"));
    };
    const auto xls = [](const std::string& records) {
        return handmadeCompoundFile({{u"Workbook", biffWorkbook({}, records)}});
    };
    const double inf = std::numeric_limits<double>::infinity();
    // A case with a refusal must throw with that text somewhere in its message; a case without one
    // must read its expected value.
    const struct {
        const char* what;
        std::string bytes;
        std::int32_t expected; // when read
        const char* refusal;   // part of the message when refused
    } cases[] = {
        {"an IF giving an empty text", xlsx("<c r=\"A1\" t=\"str\"><f>IF(B1=0,\"\",B1)</f><v></v></c>"), -1, nullptr},
        {"a formula giving text", xlsx("<c r=\"A1\" t=\"str\"><f>T(\"a\")</f><v>a</v></c>"), -1, nullptr},
        {"TRUE() kept as a formula", xlsx("<c r=\"A1\" t=\"b\"><f>TRUE()</f><v>1</v></c>"), -1, nullptr},
        {"a formula giving a number", xlsx("<c r=\"A1\"><f>SUM(B1:B2)</f><v>7</v></c>"), 7, nullptr},
        {"a formula with no stored value", xlsx("<c r=\"A1\"><f>SUM(B1:B2)</f></c>"), 0, "的公式没有保存计算结果"},
        {"blanks around a number", xlsx("<c r=\"A1\"><v> 81 </v></c>"), 81, nullptr},
        {"a date-typed cell under no date format", xlsx("<c r=\"A1\" t=\"d\"><v>1900-03-21</v></c>"), 81, nullptr},
        {"a number past 32 bits as written", xlsx("<c r=\"A1\"><v>9007199254740993</v></c>"), 0,
         "单元格 A1 的数值 9007199254740993 超出了可以保存的范围"},
        {"a legacy formula's empty text beside a calculated one",
         xls(emptyResultFormulaRecord(1, 1) + numberResultFormulaRecord(2, 1, 3)), -1, nullptr},
        {"a legacy workbook of formulas that were never calculated", xls(emptyResultFormulaRecord(1, 1)), 0,
         "的公式没有保存计算结果"},
        {"a legacy infinity", xls(numberRecord(1, 1, inf)), 0, "单元格 A1 的数值 \u221E 超出了可以保存的范围"},
        {"a legacy minus infinity", xls(numberRecord(1, 1, -inf)), 0, "单元格 A1 的数值 -\u221E 超出了可以保存的范围"},
        {"a legacy NaN", xls(numberRecord(1, 1, std::numeric_limits<double>::quiet_NaN())), 0,
         "单元格 A1 的数值 NaN 超出了可以保存的范围"},
        {"a legacy number past 32 bits", xls(numberRecord(1, 1, 12345678901234567.0)), 0,
         "单元格 A1 的数值 12345678901234568 超出了可以保存的范围"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Exceptions are caught as std::exception, so the two kinds of refusal are told apart only
        // by their message text.
        try {
            const std::int32_t value = readCellNumber(readWorkbookBytes(c.bytes), 1, 1, -1);
            if (c.refusal)
                ADD_FAILURE() << "read " << value;
            else
                EXPECT_EQ(value, c.expected);
        } catch (const std::exception& e) {
            if (c.refusal)
                EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
            else
                ADD_FAILURE() << e.what();
        }
    }
}

} // namespace
