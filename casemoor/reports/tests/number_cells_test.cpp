/*
 * Tests how cell text and cell values become numbers. isNumericText must agree with the decimal
 * conversion. readCellNumber rounds halves to even and returns the caller's fallback for text that
 * is not numeric. A number cell rounds its stored double rather than its displayed text. Values
 * that do not fit in 32 bits, or that overflow a double, raise CellConversionError.
 */
#include "reports/number_cells.h"
#include "spreadsheet/workbook_reader.h"
#include "testing/handmade_zip.h"
#include "testing/saved_cells.h"

#include <gtest/gtest.h>

using namespace casemoor;
using namespace casemoor::reports;
using casemoor::testing::cellsOf;
using casemoor::testing::handmadeZip;
using casemoor::testing::workbookParts;
using namespace Qt::StringLiterals;

namespace {

// Leading blanks are accepted, but trailing blanks, a leading tab and grouping commas are not; by
// this table "." and "e5" also count as numeric.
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
        // The one cell is overwritten for every case, so no earlier case's text lingers.
        book.setText(1, 1, QString::fromUtf16(c.text));
        EXPECT_EQ(readCellNumber(cellsOf(book), 1, 1, -1), c.expected) << QString::fromUtf16(c.text).toStdString();
    }
    // A true decimal cell of 2.5 also rounds to even (2), while readCellDecimal returns it
    // unchanged.
    book.setDecimal(2, 1, 2.5);
    EXPECT_EQ(readCellNumber(cellsOf(book), 2, 1, 0), 2);
    EXPECT_DOUBLE_EQ(readCellDecimal(cellsOf(book), 2, 1, 0), 2.5);
}

// A number cell's value decides, not its 15-digit text: 3.4999999999999996
// shows as "3.5" but is below the half. A text cell is read from its text.
TEST(ReadCellNumber, NumberCellsRoundTheirOwnValue)
{
    // The sheet XML is written by hand so that the cells hold exact 17-digit values rather than
    // values a writer may have shortened.
    const WorkbookCells cells = readWorkbookBytes(handmadeZip(
        workbookParts("<row r=\"1\"><c r=\"A1\"><v>3.4999999999999996</v></c><c r=\"B1\"><v>2.5000000000000004</v></c>"
                      "<c r=\"C1\" t=\"inlineStr\"><is><t>3.4999999999999996</t></is></c></row>")));
    EXPECT_EQ(cells.text(1, 1), QStringLiteral("3.5"));
    EXPECT_EQ(readCellNumber(cells, 1, 1, -1), 3);
    // B1 sits just above the half, so it rounds up to 3 rather than to the even 2.
    EXPECT_EQ(readCellNumber(cells, 1, 2, -1), 3);
    // The inline string carries all 17 digits, so reading its text gives the same value as A1, and
    // 3.
    EXPECT_EQ(readCellNumber(cells, 1, 3, -1), 3);
    EXPECT_EQ(readCellDecimal(cells, 1, 1, -1), 3.4999999999999996);
}

TEST(ReadCellNumber, ValueBeyondThirtyTwoBitsIsAConversionError)
{
    Workbook book = Workbook::blank();
    // 2147483648 is one past the largest 32-bit value, -2147483649 is one below the smallest, and
    // 1e999 overflows a double.
    for (const char16_t* text : {u"2147483648", u"-2147483649", u"1e999"}) {
        book.setText(1, 1, QString::fromUtf16(text));
        EXPECT_THROW(readCellNumber(cellsOf(book), 1, 1, 0), CellConversionError);
    }
    book.setText(1, 1, u"1E400"_s);
    EXPECT_THROW(readCellDecimal(cellsOf(book), 1, 1, 0), CellConversionError);
    // Underflow is not an error: 1e-400 reads as 0 rather than as the fallback -1.
    book.setText(1, 1, u"1e-400"_s);
    EXPECT_EQ(readCellDecimal(cellsOf(book), 1, 1, -1), 0);
}

} // namespace
