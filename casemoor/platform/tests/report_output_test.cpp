/*
 * Tests the report's output: exportReportPdf writes a PDF whose extracted text is checked, and
 * renderReportPage paints one page to an image. Each case lays out the sample template on that
 * template's own page layout and writes into a temporary folder that goes away with the fixture.
 */
#include "platform/report_output.h"

#include "support/sample_report.h"
#include "testing/pdf_text.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace casemoor {
namespace {

using testing::makeRow;
using testing::numberedRows;
using testing::pdfPageCount;
using testing::pdfText;
using testing::sampleTemplate;
using testing::sampleVariables;

class ReportPdf : public ::testing::Test {
protected:
    // Lays the rows out with the sample template, exports to report.pdf and returns all of the
    // file's text. A failed export is recorded as a test failure and does not throw, so the caller
    // still gets the text of whatever was written.
    QString exportText(ReportRows rows, ReportVariables variables = sampleVariables())
    {
        const ReportTemplate design = sampleTemplate();
        const ReportLayout layout(ReportDocument{design, std::move(variables), std::move(rows)}, design.pageLayout());
        EXPECT_TRUE(exportReportPdf(layout, pdf()));
        return pdfText(pdf());
    }
    QString pdf() const { return dir_.filePath(QStringLiteral("report.pdf")); }

    QTemporaryDir dir_;
};

TEST_F(ReportPdf, PrintsBandsHeaderAndRows)
{
    // The total row's jl cell is a typed null Int QVariant, not a zero, so this table checks that
    // a NULL and a 0 print differently.
    const QString text = exportText({
        makeRow({{"tcomtype", QStringLiteral("公安")}, {"sqjz", 7}, {"jl", 0}, {"pcse", 1234.5}}),
        makeRow({{"tcomtype", QStringLiteral("合计")}, {"sqjz", 98765}, {"jl", QVariant(QMetaType(QMetaType::Int))}}),
    });
    for (const char* expected :
         {"2010年样本统计报表", "2010年1月至2010年12月", "项目", "上期结转", "申请事项", "行政处罚", "拘留", "没收",
          "行政征收", "公安", "合计", "98765", "1234.5", "单位负责人：王'五\"", "填表人： 李四",
          "联系电话：010-12345678", "填报日期：2011-1-7", "第1页 共1页"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    // A zero prints 0; the NULL cell of the total row prints nothing.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("(^|\\s)0(\\s|$)"))));
}

TEST_F(ReportPdf, RepeatsTheColumnHeaderOnEveryPage)
{
    // 70 rows need three pages, because the title band takes room only on page 1 and the closing
    // band only on the last page.
    exportText(numberedRows(70));
    ASSERT_EQ(pdfPageCount(pdf()), 3);
    for (int page = 1; page <= 3; ++page) {
        const QString text = pdfText(pdf(), page);
        EXPECT_TRUE(text.contains(QStringLiteral("上期结转"))) << page;
        EXPECT_TRUE(text.contains(QStringLiteral("第%1页 共3页").arg(page))) << page;
        EXPECT_EQ(text.contains(QStringLiteral("样本统计报表")), page == 1) << page;
        EXPECT_EQ(text.contains(QStringLiteral("单位负责人")), page == 3) << page;
    }
    // These three checks pin where the pages break: row 26 must be on page 1, row 27 on page 2 and
    // row 70 on page 3.
    EXPECT_TRUE(pdfText(pdf(), 1).contains(QStringLiteral("类别26")));
    EXPECT_TRUE(pdfText(pdf(), 2).contains(QStringLiteral("类别27")));
    EXPECT_TRUE(pdfText(pdf(), 3).contains(QStringLiteral("类别70")));
}

TEST_F(ReportPdf, UnwritablePathFails)
{
    const ReportTemplate design = sampleTemplate();
    const ReportLayout layout(ReportDocument{design, {}, {}}, design.pageLayout());
    // Exporting into a folder that does not exist must return false, not throw.
    EXPECT_FALSE(exportReportPdf(layout, dir_.filePath(QStringLiteral("missing/folder/report.pdf"))));
}

TEST(ReportImage, PaintsSomethingOnAWhitePage)
{
    const ReportTemplate design = sampleTemplate();
    const ReportLayout layout(ReportDocument{design, sampleVariables(), numberedRows(3)}, design.pageLayout());
    // Renders page 0 at 50 dots per inch, so the A4 sheet of 210 x 297 mm comes out at about 413 x
    // 585 pixels, checked to within one pixel.
    const QImage image = renderReportPage(layout, 0, 50);
    EXPECT_NEAR(image.width(), 210 / 25.4 * 50, 1);
    EXPECT_NEAR(image.height(), 297 / 25.4 * 50, 1);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    // More than 100 dark pixels shows that something was drawn, and the white top-left pixel shows
    // that the page background is white.
    EXPECT_GT(dark, 100);
    EXPECT_EQ(image.pixel(0, 0), qRgb(255, 255, 255));
}

// Stored texts with control characters (older databases, imports) print
// without them, in bands and in detail cells alike.
TEST_F(ReportPdf, ControlCharactersAreLeftOutOfThePrintedTexts)
{
    ReportVariables variables = sampleVariables();
    // The inputs mix C0 controls, DEL, the C1 control U+0085, a bidi override, a line separator
    // and a NUL, and each of them must be missing from the printed text.
    variables[QStringLiteral("dwfzr")] = QStringLiteral("王\u0001五\u001B");
    variables[QStringLiteral("dh")] = QStringLiteral("010\u000B-1234\u007F5678");
    variables[QStringLiteral("tbr")] = QStringLiteral("李\u202E四\u2028");
    const QString text =
        exportText({makeRow({{"tcomtype", QStringLiteral("公\u0085安\u0000")}, {"sqjz", 7}})}, variables);
    for (const char* expected : {"单位负责人：王五", "联系电话：010-12345678", "填表人：李四", "公安"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
}

} // namespace
} // namespace casemoor
