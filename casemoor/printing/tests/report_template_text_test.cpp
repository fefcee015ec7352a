/*
 * Tests the ".rmf" text format. It parses a sample with a comment line and a blank line and checks
 * every element read. It checks that writing and then parsing a design gives back an equal design,
 * including texts with quotes, backslashes and blanks. It also checks that each kind of faulty
 * input throws ReportTemplateError with the 1-based line at fault and a non-empty message.
 */
#include "printing/report_template_text.h"

#include <gtest/gtest.h>

namespace casemoor {
namespace {

const char* const kSample = R"(# a comment line
casemoor-report version=1
page size=A3 orientation=landscape margins=12,10,12,8 font="WenQuanYi Micro Hei"
title height=12 size=18 bold=yes text="[nian1]年统计报表"
header height=7 size=10 text="[nian1]年[yue1]月至[nian2]年[yue2]月"
columns size=7 heights=6,6,30
column field=tcomtype width=20 align=left
column field=jl width=7

column field=ms width=7
cell row=0 rows=3 column=0 text="项目"
cell row=0 rows=2 column=1 columns=2 text="行政处罚"
cell row=2 column=1 text="拘留"
detail height=5 size=8
footer height=8 size=10 align=left text="单位负责人：[dwfzr]" text="填表人：[tbr]"
pagefooter height=6 size=8 text="第[page]页"
)";

TEST(ReportTemplateText, ReadsEveryElement)
{
    const ReportTemplate t = parseReportTemplate(QString::fromUtf8(kSample));
    EXPECT_EQ(t.pageSize, QPageSize::A3);
    EXPECT_EQ(t.orientation, QPageLayout::Landscape);
    // The margins are given as left, top, right, bottom, so "12,10,12,8" reads as QMarginsF(12,
    // 10, 12, 8).
    EXPECT_EQ(t.margins, QMarginsF(12, 10, 12, 8));
    EXPECT_EQ(t.fontFamily, QStringLiteral("WenQuanYi Micro Hei"));
    ASSERT_EQ(t.title.size(), 1u);
    EXPECT_TRUE(t.title[0].bold);
    EXPECT_EQ(t.title[0].texts, QStringList{QStringLiteral("[nian1]年统计报表")});
    EXPECT_EQ(t.headerLevelHeights, (std::vector<double>{6, 6, 30}));
    // The column header height is the sum of the levels: 6 + 6 + 30 = 42.
    EXPECT_DOUBLE_EQ(t.headerHeight(), 42);
    ASSERT_EQ(t.columns.size(), 3u);
    EXPECT_EQ(t.columns[0].align, TextAlign::Left);
    EXPECT_EQ(t.columns[2].field, QStringLiteral("ms"));
    ASSERT_EQ(t.headerCells.size(), 3u);
    // The fields are row, rows, column, columns and text. The cell with no "columns" on its line
    // gets a span of 1, and "拘留" gets 1 for both spans.
    EXPECT_EQ(t.headerCells[1], (TemplateHeaderCell{0, 2, 1, 2, QStringLiteral("行政处罚")}));
    EXPECT_EQ(t.headerCells[2], (TemplateHeaderCell{2, 1, 1, 1, QStringLiteral("拘留")}));
    EXPECT_DOUBLE_EQ(t.detailHeight, 5);
    ASSERT_EQ(t.footer.size(), 1u);
    EXPECT_EQ(t.footer[0].texts.size(), 2);
    EXPECT_EQ(t.footer[0].align, TextAlign::Left);
    EXPECT_EQ(t.pageFooter.size(), 1u);
}

TEST(ReportTemplateText, WritingAndReadingBackGivesTheSameDesign)
{
    ReportTemplate t = parseReportTemplate(QString::fromUtf8(kSample));
    // The added text holds a quote, a backslash and blanks, so writing must quote and escape it
    // for the read-back to match.
    t.title[0].texts << QStringLiteral("引号\"和\\反斜杠 与空格");
    EXPECT_EQ(parseReportTemplate(writeReportTemplate(t)), t);
}

struct BadTemplate {
    const char* name;
    const char* text;
    int line;
};

void PrintTo(const BadTemplate& c, std::ostream* os)
{
    *os << c.name;
}

class ReportTemplateTextErrors : public ::testing::TestWithParam<BadTemplate> {};

TEST_P(ReportTemplateTextErrors, NameTheFaultyLine)
{
    try {
        parseReportTemplate(QString::fromUtf8(GetParam().text));
        FAIL() << "accepted";
    } catch (const ReportTemplateError& e) {
        // e.what() is printed only when the line number does not match.
        EXPECT_EQ(e.line(), GetParam().line) << e.what();
        EXPECT_FALSE(e.message().isEmpty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReportTemplateTextErrors,
    ::testing::Values(
        BadTemplate{"Empty", "", 1}, BadTemplate{"NotATemplate", "hello world\n", 1},
        BadTemplate{"WrongVersion", "casemoor-report version=2\n", 1},
        BadTemplate{"UnknownElement", "casemoor-report version=1\nbanner text=x\n", 2},
        BadTemplate{"UnknownAttribute", "casemoor-report version=1\ntitle colour=red\n", 2},
        BadTemplate{"RepeatedSingleAttribute", "casemoor-report version=1\ndetail height=5 height=6\n", 2},
        BadTemplate{"BadNumber", "casemoor-report version=1\ndetail height=five\n", 2},
        BadTemplate{"ZeroHeight", "casemoor-report version=1\n\ndetail height=0\n", 3},
        BadTemplate{"OpenQuote", "casemoor-report version=1\ntitle text=\"abc\n", 2},
        BadTemplate{"NoEquals", "casemoor-report version=1\ntitle bold\n", 2},
        BadTemplate{"BadAlign", "casemoor-report version=1\ntitle align=middle\n", 2},
        BadTemplate{"BadPaper", "casemoor-report version=1\npage size=A9\n", 2},
        BadTemplate{"ThreeMargins", "casemoor-report version=1\npage margins=1,2,3\n", 2},
        BadTemplate{"ColumnWithoutField", "casemoor-report version=1\ncolumn width=5\n", 2},
        BadTemplate{"CellBelowTheLevels",
                    "casemoor-report version=1\ncolumns heights=5\ncolumn field=a\ncell row=0 rows=2 text=x\n", 4},
        BadTemplate{"CellRightOfTheColumns",
                    "casemoor-report version=1\ncolumns heights=5\ncolumn field=a\ncell column=1 text=x\n", 4},
        BadTemplate{"NegativeCellRow", "casemoor-report version=1\ncell row=-1 text=x\n", 2},
        BadTemplate{"ZeroSpan", "casemoor-report version=1\ncell columns=0 text=x\n", 2}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace casemoor
