/*
 * Checks that the hidden header block survives being written, saved to a file and read back. Every
 * text field returns unchanged, and the code returns as its text whether it was written as text,
 * as an integer or as NULL. Writing fills only the block's own rows.
 */
#include "upward/upward_report_header.h"

#include "spreadsheet/workbook_reader.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace casemoor::reports {
namespace {

// What an import reads back from `header` written into a saved workbook.
UpwardReportHeader roundTrip(const UpwardReportHeader& header)
{
    // The header goes through a real saved file, so anything the save and read layers do to
    // number-like or padded texts is part of what is checked.
    Workbook book = Workbook::blank();
    writeUpwardReportHeader(book, header);
    // The directory and its file are removed when `dir` goes out of scope, which happens only
    // after the return expression has read the workbook.
    const QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(u"header.xlsx"_s);
    book.saveAs(path);
    return readUpwardReportHeader(readWorkbook(path));
}

// Every field its own text; blanks, leading zeros and number-like texts stay
// as written.
UpwardReportHeader everyField(const QVariant& code)
{
    UpwardReportHeader h;
    h.title = u"2010年河北省保定市清苑县人民政府法制办公室行政复议案件统计报表"_s;
    h.tier = u"非国务院"_s;
    h.province = u"河北省"_s;
    h.city = u"保定市"_s;
    // The county keeps its surrounding blanks to show that no field is trimmed on the way back.
    h.county = u" 清苑县 "_s;
    h.units = u"人民政府法制办公室"_s;
    h.username = u"河北省保定市清苑县人民政府法制办公室"_s;
    h.usertype = u"政府"_s;
    h.head = u"王五"_s;
    h.filler = u"赵六"_s;
    // The phone and fill date look like numbers or dates and must still come back as the exact
    // text written.
    h.phone = u"0312-0001"_s;
    h.fillDate = u"2011-1-7"_s;
    h.year = u"2010"_s;
    h.kindText = u"行政复议"_s;
    h.code = code;
    return h;
}

TEST(UpwardReportHeader, EveryFieldReadsBackFromItsRow)
{
    const UpwardReportHeader written = everyField(u"0130608"_s);
    const UpwardReportHeader read = roundTrip(written);
    EXPECT_EQ(read.rows(), written.rows());
    EXPECT_EQ(read.title, written.title);
    EXPECT_EQ(read.tier, written.tier);
    EXPECT_EQ(read.province, written.province);
    EXPECT_EQ(read.city, written.city);
    EXPECT_EQ(read.county, written.county);
    EXPECT_EQ(read.units, written.units);
    EXPECT_EQ(read.username, written.username);
    EXPECT_EQ(read.usertype, written.usertype);
    EXPECT_EQ(read.head, written.head);
    EXPECT_EQ(read.filler, written.filler);
    EXPECT_EQ(read.phone, written.phone);
    EXPECT_EQ(read.fillDate, written.fillDate);
    EXPECT_EQ(read.year, written.year);
    EXPECT_EQ(read.kindText, written.kindText);
    // The code is compared as text, so the leading zero of "0130608" has to survive the save.
    EXPECT_EQ(read.code.toString(), u"0130608"_s);
}

TEST(UpwardReportHeader, CodeReadsBackAsTheTextWritten)
{
    const struct {
        const char* name;
        QVariant written;
        QString read;
    } cases[] = {
        {"stored integer", QVariant(130608), u"130608"_s},
        {"NULL", QVariant(), QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const UpwardReportHeader read = roundTrip(everyField(c.written));
        EXPECT_EQ(read.code.toString(), c.read);
    }
}

TEST(UpwardReportHeader, RowsFillTheHeaderBlockAlone)
{
    Workbook book = Workbook::blank();
    // This writes into the in-memory workbook only, with no save, and checks the cells directly
    // through `book.text`.
    writeUpwardReportHeader(book, everyField(12));
    EXPECT_EQ(book.text(kHeaderTitleRow, kHeaderColumn), everyField(12).title);
    EXPECT_EQ(book.text(kHeaderFillDateRow, kHeaderColumn), u"2011-1-7"_s);
    EXPECT_EQ(book.text(kHeaderCodeRow, kHeaderColumn), u"12"_s);
    // The rows just above and below the block stay empty, so the writer touches exactly
    // `kHeaderRowCount` rows starting at `kHeaderFirstRow`.
    EXPECT_TRUE(book.text(kHeaderFirstRow - 1, kHeaderColumn).isEmpty());
    EXPECT_TRUE(book.text(kHeaderFirstRow + kHeaderRowCount, kHeaderColumn).isEmpty());
}

} // namespace
} // namespace casemoor::reports
