/*
 * Tests ReportLayout on the sample template. It checks that column edges scale the template widths
 * to the printable width, that header cells map onto the grid of levels and columns, and how rows
 * split into pages with the footer placed last. It also checks how another paper changes the
 * pages, that an oversized line still makes progress, and that reportCellText formats values.
 */
#include "printing/report_layout.h"

#include "support/sample_report.h"

#include <gtest/gtest.h>

namespace casemoor {
namespace {

using testing::numberedRows;
using testing::sampleTemplate;

// The layout is built with no variables; the page layout comes from the design unless a test
// passes another one.
ReportLayout layoutOf(ReportRows rows, const ReportTemplate& design = sampleTemplate())
{
    return ReportLayout(ReportDocument{design, {}, std::move(rows)}, design.pageLayout());
}

TEST(ReportLayout, ColumnsFillThePrintableWidth)
{
    const ReportLayout layout = layoutOf({});
    const auto& edges = layout.columnEdges();
    // Seven edges bound the six columns of the sample.
    ASSERT_EQ(edges.size(), 7u);
    EXPECT_DOUBLE_EQ(edges.front(), 0);
    EXPECT_NEAR(edges.back(), 190, 1e-9);          // A4 portrait less 2 x 10 mm
    // The first column is 30 of 110 width units, so its right edge is 190 * 30 / 110 ≈ 51.8 mm.
    EXPECT_NEAR(edges[1], 190.0 * 30 / 110, 1e-9); // widths keep their proportions
}

TEST(ReportLayout, HeaderCellsLieOnTheGridOfLevelsAndColumns)
{
    const ReportLayout layout = layoutOf({});
    const auto& edges = layout.columnEdges();
    struct Expected {
        TemplateHeaderCell cell;
        QRectF rect;
    };
    // The fields are row, rows, column, columns and text. The header levels measure 8, 8 and 20 mm
    // (36 in all), so a cell from row 1 spanning 2 rows starts at 8 and is 28 tall. A cell
    // reaching past the last level or the last column gets an empty rect.
    const std::vector<Expected> cases{
        {{0, 3, 0, 1, {}}, QRectF(0, 0, edges[1], 36)},
        {{0, 1, 2, 3, {}}, QRectF(edges[2], 0, edges[5] - edges[2], 8)},
        {{1, 2, 4, 1, {}}, QRectF(edges[4], 8, edges[5] - edges[4], 28)},
        {{2, 1, 3, 1, {}}, QRectF(edges[3], 16, edges[4] - edges[3], 20)},
        {{2, 2, 3, 1, {}}, QRectF()}, // below the last level
        {{0, 1, 5, 2, {}}, QRectF()}, // right of the last column
    };
    for (const Expected& e : cases) {
        const QRectF rect = layout.headerCellRect(e.cell);
        EXPECT_NEAR(rect.left(), e.rect.left(), 1e-9);
        EXPECT_NEAR(rect.top(), e.rect.top(), 1e-9);
        EXPECT_NEAR(rect.width(), e.rect.width(), 1e-9);
        EXPECT_NEAR(rect.height(), e.rect.height(), 1e-9);
    }
}

// A4 portrait: 277 mm usable, less 6 mm page footer = 271 mm. Page 1 takes
// title 12 + header 8 + column header 36, leaving 215 mm = 26 lines of 8 mm;
// later pages take 36 mm of column header, leaving 235 mm = 29 lines.
struct Pagination {
    const char* name;
    int rows;
    std::vector<int> rowsPerPage;
    // True when the footer no longer fits after the last row and must take a page of its own.
    bool footerOnOwnPage;
};

void PrintTo(const Pagination& c, std::ostream* os)
{
    *os << c.name;
}

class ReportLayoutPagination : public ::testing::TestWithParam<Pagination> {};

TEST_P(ReportLayoutPagination, SplitsRowsAndPlacesTheFooter)
{
    const Pagination& p = GetParam();
    const ReportLayout layout = layoutOf(numberedRows(p.rows));
    const int tablePages = static_cast<int>(p.rowsPerPage.size());
    ASSERT_EQ(layout.pageCount(), tablePages + (p.footerOnOwnPage ? 1 : 0));
    int next = 0;
    for (int i = 0; i < tablePages; ++i) {
        const ReportPage& page = layout.page(i);
        // Only page 0 counts as the first page; it is the page that carries the title and header.
        EXPECT_EQ(page.first, i == 0);
        EXPECT_TRUE(page.table);
        EXPECT_EQ(page.firstRow, next);
        EXPECT_EQ(page.rowCount, p.rowsPerPage[i]) << "page " << i;
        next += page.rowCount;
    }
    EXPECT_EQ(next, p.rows);
    const ReportPage& last = layout.page(layout.pageCount() - 1);
    EXPECT_TRUE(last.footer);
    EXPECT_EQ(last.table, !p.footerOnOwnPage);
    for (int i = 0; i + 1 < layout.pageCount(); ++i)
        EXPECT_FALSE(layout.page(i).footer);
}

// Page 1 holds 26 lines. After 25 rows 15 mm remain and the footer still fits; after 26 rows 7 mm
// remain and the footer moves to a page of its own. 70 rows split as 26 + 29 + 15.
INSTANTIATE_TEST_SUITE_P(Cases, ReportLayoutPagination,
                         ::testing::Values(Pagination{"NoRows", 0, {0}, false}, Pagination{"OneRow", 1, {1}, false},
                                           Pagination{"FooterStillFits", 25, {25}, false},
                                           Pagination{"FooterPushedToNextPage", 26, {26}, true},
                                           Pagination{"TwoPages", 45, {26, 19}, false},
                                           Pagination{"ThreePages", 70, {26, 29, 15}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReportLayout, AnotherPaperChangesThePagination)
{
    const ReportTemplate design = sampleTemplate();
    const ReportDocument document{design, {}, numberedRows(45)};
    const ReportLayout portrait(document, design.pageLayout());
    QPageLayout wide = design.pageLayout();
    wide.setOrientation(QPageLayout::Landscape);
    const ReportLayout landscape(document, wide);
    EXPECT_EQ(portrait.pageCount(), 2);
    EXPECT_GT(landscape.pageCount(), portrait.pageCount());
    // Landscape A4 is 297 mm wide, less 2 x 10 mm margins, which leaves 277 mm.
    EXPECT_NEAR(landscape.columnEdges().back(), 277, 1e-9);
}

TEST(ReportLayout, TinyPageStillMakesProgress)
{
    ReportTemplate design = sampleTemplate();
    design.detailHeight = 500; // taller than the page: one line per page
    const ReportLayout layout = layoutOf(numberedRows(3), design);
    // Each of the three rows takes a page of its own, and the pages come to 4 in all.
    EXPECT_EQ(layout.pageCount(), 4);
}

TEST(ReportLayout, EmptyDesignGivesOneBlankPage)
{
    // A default template has no columns, so the five rows produce no table, only one blank page.
    const ReportLayout layout(ReportDocument{ReportTemplate{}, {}, numberedRows(5)}, ReportTemplate{}.pageLayout());
    ASSERT_EQ(layout.pageCount(), 1);
    EXPECT_FALSE(layout.page(0).table);
}

struct CellText {
    const char* name;
    QVariant value;
    const char* expected;
};

void PrintTo(const CellText& c, std::ostream* os)
{
    *os << c.name;
}

class ReportCellText : public ::testing::TestWithParam<CellText> {};

TEST_P(ReportCellText, PrintsValuesPlainly)
{
    EXPECT_EQ(reportCellText(GetParam().value), QString::fromUtf8(GetParam().expected));
}

// A null but typed QVariant prints blank like an invalid one. A double with no fraction prints
// without decimals, so 1500.0 gives "1500".
INSTANTIATE_TEST_SUITE_P(Cases, ReportCellText,
                         ::testing::Values(CellText{"NullIsBlank", QVariant(QMetaType(QMetaType::Int)), ""},
                                           CellText{"InvalidIsBlank", QVariant(), ""},
                                           CellText{"ZeroIsZero", QVariant(0), "0"},
                                           CellText{"Count", QVariant(2147483647), "2147483647"},
                                           CellText{"WholeAmount", QVariant(1500.0), "1500"},
                                           CellText{"Amount", QVariant(1234.56), "1234.56"},
                                           CellText{"ZeroAmount", QVariant(0.0), "0"},
                                           CellText{"Text", QVariant(QStringLiteral("公安")), "公安"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace casemoor
