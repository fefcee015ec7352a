/*
 * Tests the preview window on a three-page report of 70 sample rows: page navigation, zoom, laying
 * the report out again after page setup, and PDF export started from the toolbar actions.
 * ScriptedDialogs answers the dialogs and records each one shown, so the tests can check its kind,
 * its text and the proposed path.
 */
#include "platform/report_preview.h"

#include "platform/dialogs.h"
#include "platform/save_folder.h"
#include "support/sample_report.h"
#include "testing/pdf_text.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace casemoor {
namespace {

using testing::numberedRows;
using testing::sampleTemplate;
using testing::sampleVariables;

class ReportPreviewTest : public ::testing::Test {
protected:
    ReportPreviewTest()
        : preview_(ReportDocument{sampleTemplate(), sampleVariables(), numberedRows(70)}, sampleTemplate().pageLayout())
    {}
    // The page is shown as the scroll area's widget, so its size follows the current zoom and
    // paper.
    QSize shownSize() const { return preview_.findChild<QScrollArea*>()->widget()->size(); }
    // Finds a toolbar action by its caption and triggers it as a click would. A caption that is
    // not found fails the test instead of crashing it.
    void trigger(const QString& caption)
    {
        for (QAction* action : preview_.findChildren<QAction*>()) {
            if (action->text() == caption) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no action " << caption.toStdString();
    }

    ReportPreview preview_;
};

TEST_F(ReportPreviewTest, NavigationStaysWithinThePages)
{
    ASSERT_EQ(preview_.layout().pageCount(), 3);
    EXPECT_EQ(preview_.currentPage(), 0);
    preview_.showPage(2);
    EXPECT_EQ(preview_.currentPage(), 2);
    // An index out of range is clamped: 7 goes to the last page (2) and -1 to the first page.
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
    // Doubling the zoom doubles both sides of the page, with two pixels allowed for rounding.
    EXPECT_NEAR(shownSize().width(), normal.width() * 2, 2);
    EXPECT_NEAR(shownSize().height(), normal.height() * 2, 2);
}

TEST_F(ReportPreviewTest, PageSetupLaysTheReportOutAgain)
{
    preview_.showPage(2);
    QPageLayout wide = sampleTemplate().pageLayout();
    wide.setOrientation(QPageLayout::Landscape);
    preview_.setPageLayout(wide);
    // Landscape paper holds fewer rows per page, so the 70 rows need more than three pages, and
    // the page shown before keeps its index after the relayout.
    EXPECT_GT(preview_.layout().pageCount(), 3);
    EXPECT_EQ(preview_.currentPage(), 2);
    EXPECT_GT(shownSize().width(), shownSize().height());
}

TEST_F(ReportPreviewTest, ExportAsksForTheFileAndAddsTheSuffix)
{
    dialogs::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    // The scripted answer has no suffix, so the export itself must add .pdf.
    dialogs.answerSaveAs(dir.filePath(QStringLiteral("报表")));
    trigger(QStringLiteral("导出PDF"));
    const QString pdf = dir.filePath(QStringLiteral("报表.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(testing::pdfPageCount(pdf), 3);
    EXPECT_EQ(dialogs.shown().back().kind, dialogs::Kind::Information);
    EXPECT_TRUE(dialogs.lastText().contains(pdf));

    // An answer inside a folder that does not exist must give an error dialog that names the path.
    dialogs.answerSaveAs(dir.filePath(QStringLiteral("none/x.pdf")));
    trigger(QStringLiteral("导出PDF"));
    EXPECT_EQ(dialogs.shown().back().kind, dialogs::Kind::Error);
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("none/x.pdf")));

    dialogs.clear();
    trigger(QStringLiteral("导出PDF")); // cancelled: nothing written, nothing said
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, dialogs::Kind::SaveFileName);
}

TEST_F(ReportPreviewTest, ExportProposesTheReportsNameInTheSaveFolder)
{
    dialogs::ScriptedDialogs dialogs;
    trigger(QStringLiteral("导出PDF"));
    // With no export name set, the dialog proposes only the save folder.
    EXPECT_EQ(dialogs.shown().back().text, saveFolder());
    preview_.setExportName(QStringLiteral("2010年甲行政复议案件统计报表"));
    trigger(QStringLiteral("导出PDF"));
    EXPECT_EQ(dialogs.shown().back().text, proposedSavePath(QStringLiteral("2010年甲行政复议案件统计报表.pdf")));
}

TEST_F(ReportPreviewTest, NavigationActionsMoveThroughThePages)
{
    // The captions stand for the last, previous, first and next page.
    trigger(QStringLiteral("末页"));
    EXPECT_EQ(preview_.currentPage(), 2);
    trigger(QStringLiteral("上页"));
    EXPECT_EQ(preview_.currentPage(), 1);
    trigger(QStringLiteral("首页"));
    EXPECT_EQ(preview_.currentPage(), 0);
    trigger(QStringLiteral("下页"));
    EXPECT_EQ(preview_.currentPage(), 1);
}

} // namespace
} // namespace casemoor
