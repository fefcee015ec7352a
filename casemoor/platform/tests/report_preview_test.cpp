#include "platform/report_preview.h"

#include "support/report_fixture.h"

#include <QLabel>
#include <QScrollArea>
#include <gtest/gtest.h>

namespace casemoor {
namespace {

using testing::numberedRows;
using testing::sampleTemplate;
using testing::sampleVariables;

class ReportPreviewTest : public ::testing::Test {
protected:
    ReportPreviewTest()
        : preview_(ReportDocument{sampleTemplate(), sampleVariables(), numberedRows(70)},
                   sampleTemplate().pageLayout())
    {
    }
    QSize shownSize() const { return preview_.findChild<QScrollArea*>()->widget()->size(); }

    ReportPreview preview_;
};

TEST_F(ReportPreviewTest, NavigationStaysWithinThePages)
{
    ASSERT_EQ(preview_.layout().pageCount(), 3);
    EXPECT_EQ(preview_.currentPage(), 0);
    preview_.showPage(2);
    EXPECT_EQ(preview_.currentPage(), 2);
    preview_.showPage(7);
    EXPECT_EQ(preview_.currentPage(), 2);
    preview_.showPage(-1);
    EXPECT_EQ(preview_.currentPage(), 0);
}

TEST_F(ReportPreviewTest, ZoomScalesThePage)
{
    preview_.setZoom(1.0);
    const QSize normal = shownSize();
    preview_.setZoom(2.0);
    EXPECT_NEAR(shownSize().width(), normal.width() * 2, 2);
    EXPECT_NEAR(shownSize().height(), normal.height() * 2, 2);
}

TEST_F(ReportPreviewTest, PageSetupLaysTheReportOutAgain)
{
    preview_.showPage(2);
    QPageLayout wide = sampleTemplate().pageLayout();
    wide.setOrientation(QPageLayout::Landscape);
    preview_.setPageLayout(wide);
    EXPECT_GT(preview_.layout().pageCount(), 3);
    EXPECT_EQ(preview_.currentPage(), 2);
    EXPECT_GT(shownSize().width(), shownSize().height());
}

}  // namespace
}  // namespace casemoor
