/*
 * Tests how cell texts become numbers. isNumericText accepts leading blanks but not trailing ones,
 * and rejects thousands separators. readCellNumber rounds halves to even and returns the given
 * fallback for text that is not numeric. A value outside 32 bits throws CellConversionError.
 */
#include "exchange/import_cells.h"
#include "support/import_workbooks.h"

#include <gtest/gtest.h>

using namespace casemoor;
using namespace casemoor::exchange;
using casemoor::exchange::testing::cellsOf;

namespace {

// "." and "e5" count as numeric, while "1e" and "1e+" do not.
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
    } cases[] = {{u"2.5", 2}, {u"3.5", 4},    {u"-2.5", -2}, {u"7", 7},     {u"  8", 8}, {u".", 0},
                 {u"e5", 0},  {u"1,000", -1}, {u"9 ", -1},   {u"word", -1}, {u"", -1},   {u"2147483647", 2147483647}};
    for (const auto& c : cases) {
        book.setText(1, 1, QString::fromUtf16(c.text));
        EXPECT_EQ(readCellNumber(cellsOf(book), 1, 1, -1), c.expected) << QString::fromUtf16(c.text).toStdString();
    }
    // A decimal cell of 2.5 reads as 2 through readCellNumber and as 2.5 through readCellDecimal.
    book.setDecimal(2, 1, 2.5);
    EXPECT_EQ(readCellNumber(cellsOf(book), 2, 1, 0), 2);
    EXPECT_DOUBLE_EQ(readCellDecimal(cellsOf(book), 2, 1, 0), 2.5);
}

TEST(ReadCellNumber, ValueBeyondThirtyTwoBitsIsAConversionError)
{
    Workbook book = Workbook::blank();
    // One past the largest int32, one below the smallest, and a value that overflows a double.
    for (const char16_t* text : {u"2147483648", u"-2147483649", u"1e999"}) {
        book.setText(1, 1, QString::fromUtf16(text));
        EXPECT_THROW(readCellNumber(cellsOf(book), 1, 1, 0), CellConversionError);
    }
}

} // namespace
