/*
 * Tests ReportPreview on the sample report of 70 rows, which fills 3 A4 pages. The tests cover
 * clamped page navigation, zoom, laying the pages out again for another page setup, and PDF export
 * through scripted dialogs. The export tests check the added suffix, the error and information
 * messages, the file-name length limits told in bytes and in characters, and the path proposed in
 * the save folder.
 */
#include "printing/report_preview.h"

#include "base/file_name_check.h"
#include "support/sample_report.h"
#include "testing/pdf_text.h"
#include "widgets/dialogs.h"
#include "widgets/save_folder.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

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
    // The widget inside the scroll area is the rendered page, so its size follows the zoom and the
    // paper.
    QSize shownSize() const { return preview_.findChild<QScrollArea*>()->widget()->size(); }
    // Triggers the first action whose caption matches. No match is a test failure, not a crash.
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
    // Out-of-range pages are clamped: 7 goes to the last page (2) and -1 to page 0.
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
    // A tolerance of 2 pixels allows for rounding when the page is scaled.
    EXPECT_NEAR(shownSize().width(), normal.width() * 2, 2);
    EXPECT_NEAR(shownSize().height(), normal.height() * 2, 2);
}

TEST_F(ReportPreviewTest, PageSetupLaysTheReportOutAgain)
{
    preview_.showPage(2);
    QPageLayout wide = sampleTemplate().pageLayout();
    wide.setOrientation(QPageLayout::Landscape);
    // After the new layout the current page index stays at 2, which is still valid because there
    // are now more pages.
    preview_.setPageLayout(wide);
    EXPECT_GT(preview_.layout().pageCount(), 3);
    EXPECT_EQ(preview_.currentPage(), 2);
    EXPECT_GT(shownSize().width(), shownSize().height());
}

TEST_F(ReportPreviewTest, ExportAsksForTheFileAndAddsTheSuffix)
{
    dialogs::ScriptedDialogs dialogs;
    QTemporaryDir dir;
    // The answer has no suffix, so the export writes "报表.pdf".
    dialogs.answerSaveAs(dir.filePath(QStringLiteral("报表")));
    trigger(QStringLiteral("导出PDF"));
    const QString pdf = dir.filePath(QStringLiteral("报表.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(testing::pdfPageCount(pdf), 3);
    EXPECT_EQ(dialogs.shown().back().kind, dialogs::Kind::Information);
    EXPECT_TRUE(dialogs.lastText().contains(pdf));

    // The folder "none" does not exist, so writing fails and the error names the path typed.
    dialogs.answerSaveAs(dir.filePath(QStringLiteral("none/x.pdf")));
    trigger(QStringLiteral("导出PDF"));
    EXPECT_EQ(dialogs.shown().back().kind, dialogs::Kind::Error);
    EXPECT_TRUE(dialogs.lastText().contains(QStringLiteral("none/x.pdf")));

    dialogs.clear();
    // No answer is scripted, so the save dialog is cancelled: only the dialog is shown and nothing
    // follows.
    trigger(QStringLiteral("导出PDF")); // cancelled: nothing written, nothing said
    ASSERT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(dialogs.shown()[0].kind, dialogs::Kind::SaveFileName);
}

// A name the user typed longer than the file system allows is told as such,
// with or without the suffix the export adds, with the room its extension
// leaves, and nothing is written.
TEST_F(ReportPreviewTest, ExportTellsANameTooLongForTheFileSystem)
{
    // Each of these characters takes 3 bytes in UTF-8. The fitted name is over 249 bytes, so
    // putting "汇总" (6 bytes) before it goes past the 255-byte limit.
    const QString proposed = fittedFileName(QString(), QString(200, QChar(0x4E2D)), QStringLiteral(".pdf"));
    ASSERT_GT(proposed.toUtf8().size(), kMaxFileNameBytes - 6);
    const QString tooLong = QStringLiteral(
        "文件名太长，无法保存：文件名最多 255 字节，除扩展名“.pdf”外最多 83 个汉字，请换一个较短的文件名。");
    // With ".pdf", 255 - 4 = 251 bytes leave room for 83 characters (249 bytes), so 84 characters
    // fail. Likewise 83 characters plus "ab.pdf" come to exactly 255 bytes. ".report" takes 7
    // bytes and leaves room for 82 characters. For the dot far into the name, the message gives no
    // extension and 255 / 3 = 85 characters.
    const struct {
        const char* what;
        QString typed;
        std::optional<QString> told; // nullopt: saved
    } cases[] = {
        {"汇总 before a proposed long name", QStringLiteral("汇总") + proposed, tooLong},
        {"a name that fits only without the suffix the export adds", QString(84, QChar(0x4E2D)), tooLong},
        {"a name of 255 bytes with its suffix", QString(83, QChar(0x4E2D)) + QStringLiteral("ab.pdf"), std::nullopt},
        {"83 characters, as the message says", QString(83, QChar(0x4E2D)), std::nullopt},
        {"a typed extension of its own", QString(84, QChar(0x4E2D)) + QStringLiteral(".report"),
         QStringLiteral("文件名太长，无法保存：文件名最多 255 字节，除扩展名“.report”外最多 82 个汉字，"
                        "请换一个较短的文件名。")},
        {"a dot far into the name", QString(40, QChar(0x4E2D)) + u'.' + QString(50, QChar(0x4E2D)),
         QStringLiteral("文件名太长，无法保存：文件名最多 255 字节（最多 85 个汉字），请换一个较短的文件名。")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        dialogs::ScriptedDialogs dialogs;
        QTemporaryDir dir;
        dialogs.answerSaveAs(dir.filePath(c.typed));
        trigger(QStringLiteral("导出PDF"));
        if (c.told) {
            EXPECT_EQ(dialogs.shown().back().kind, dialogs::Kind::Error);
            EXPECT_EQ(dialogs.lastText(), *c.told);
            // A refused name writes nothing at all into the directory.
            EXPECT_TRUE(QDir(dir.path()).isEmpty());
        } else {
            EXPECT_EQ(dialogs.shown().back().kind, dialogs::Kind::Information);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
        }
    }
}

TEST_F(ReportPreviewTest, ExportProposesTheReportsNameInTheSaveFolder)
{
    dialogs::ScriptedDialogs dialogs;
    trigger(QStringLiteral("导出PDF"));
    // With no export name set, the dialog proposes the save folder itself.
    EXPECT_EQ(dialogs.shown().back().text, saveFolder());
    preview_.setExportName(QStringLiteral("2010年甲行政复议案件统计报表"));
    trigger(QStringLiteral("导出PDF"));
    EXPECT_EQ(dialogs.shown().back().text, proposedSavePath(QStringLiteral("2010年甲行政复议案件统计报表.pdf")));
}

TEST_F(ReportPreviewTest, NavigationActionsMoveThroughThePages)
{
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
