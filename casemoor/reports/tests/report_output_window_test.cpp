// The report output window, offscreen, with scripted dialogs.
#include "model/report_generation.h"
#include "printing/report_preview.h"
#include "reports/report_output_window.h"
#include "spreadsheet/workbook.h"
#include "testing/report_fixture.h"
#include "testing/upward_report_cells.h"
#include "widgets/dialogs.h"
#include "widgets/save_folder.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QTimer>

using namespace casemoor;
using namespace casemoor::reports;
using namespace casemoor::reports::testing;
using namespace Qt::StringLiterals;
using casemoor::testing::headerText;
using casemoor::testing::valueText;

namespace {

// Fixture for the output-window tests. script answers and records every dialog the code opens, and
// dir_ is a temporary folder that the saved files go into.
class OutputWindowTest : public ReportFixture {
protected:
    // The report year is fixed at "2010", and the labels and file names the tests expect are built
    // from it.
    OutputSource source(const StoredAgency& agency, EntryAgencyKind entryKind) const
    {
        return {u"2010"_s, agency.record.username, entryKind};
    }

    // Generates a report with one row saved.
    void generate(const ReportKind& kind, const StoredAgency& agency, EntryAgencyKind entryKind,
                  const std::map<QString, QString>& values)
    {
        const auto t = target(kind, agency);
        // Asserting the save stops the test rather than generating a report with no saved row; the
        // row is filed under category "公安".
        ASSERT_EQ(saveEntryRow(t, u"公安"_s, edits(kind, values)).result, SaveResult::Saved);
        generateReport(t, entryKind, QDate(2011, 1, 7));
    }

    // Joins a file name onto the temporary folder, which is where the scripted save answers point.
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    dialogs::ScriptedDialogs script;
    QTemporaryDir dir_;
};

TEST_F(OutputWindowTest, LabelsNameTheAgencyAndTheYearsReport)
{
    // The source is a lambda, so the window asks for it when it needs it.
    ReportOutputWindow w(litigationKind(), [&] { return source(subordinate(), EntryAgencyKind::Subordinate); });
    EXPECT_EQ(w.objectName(), u"Form16"_s);
    EXPECT_EQ(w.windowTitle(), u"手动生成行政应诉案件报表显示"_s);
    const AgencyRecord& r = subordinate().record;
    // Label1 joins province, city, country and units with no separators.
    EXPECT_EQ(w.Label1->text(), r.province + r.city + r.country + r.units);
    EXPECT_EQ(w.Label3->text(), u"2010年度《行政应诉案件统计报表》"_s);
}

TEST_F(OutputWindowTest, SavedWorkbookHoldsTheFinishedReport)
{
    const ReportKind& kind = reconsiderationKind();
    generate(kind, own(), EntryAgencyKind::Own,
             {{u"sqjz"_s, u"2"_s}, {u"bqxs"_s, u"0"_s}, {u"wsj"_s, u"2"_s}, {u"pcse"_s, u"12.5"_s}});
    // The typed name has no suffix, so the file on disk is report.xlsx.
    script.answerSaveAs(path(u"report"_s)); // the suffix is added
    ASSERT_TRUE(saveReportWorkbook(kind, source(own(), EntryAgencyKind::Own)));
    // Exactly two dialogs are expected: the save-as dialog and then the information notice.
    ASSERT_EQ(script.shown().size(), 2u);
    EXPECT_EQ(script.shown()[0].kind, dialogs::Kind::SaveFileName);
    // The proposed file name is built from the year, the agency's username and the kind's title.
    EXPECT_TRUE(script.shown()[0].text.endsWith(u"2010年"_s + own().record.username + u"行政复议案件统计报表.xlsx"_s));
    // A completed save says where the file went.
    EXPECT_EQ(script.shown()[1].kind, dialogs::Kind::Information);
    EXPECT_TRUE(script.lastText().contains(path(u"report.xlsx"_s))) << script.lastText().toStdString();

    const Workbook book = Workbook::open(path(u"report.xlsx"_s));
    EXPECT_EQ(valueText(book, kind, 1, u"sqjz"_s), u"2"_s);
    // The "0" entered for bqxs is saved as an empty cell, not as the text "0".
    EXPECT_TRUE(valueText(book, kind, 1, u"bqxs"_s).isEmpty());
    EXPECT_EQ(valueText(book, kind, 1, u"wsj"_s), u"2"_s);
    EXPECT_EQ(valueText(book, kind, 1, u"pcse"_s), u"12.5"_s);
    EXPECT_EQ(valueText(book, kind, kDataRowCount, u"sqjz"_s), u"2"_s);
    // The header rows carry the title, the username, the year and the kind name, each in its own
    // row.
    EXPECT_EQ(headerText(book, kHeaderTitleRow), u"2010年"_s + own().record.username + u"行政复议案件统计报表"_s);
    EXPECT_EQ(headerText(book, kHeaderUsernameRow), own().record.username);
    EXPECT_EQ(headerText(book, kHeaderYearRow), u"2010"_s);
    EXPECT_EQ(headerText(book, kHeaderKindRow), u"行政复议"_s);
}

// The preview's PDF export proposes the name the workbook save proposes.
TEST_F(OutputWindowTest, PdfExportProposesTheReportsName)
{
    const ReportKind& kind = reconsiderationKind();
    generate(kind, own(), EntryAgencyKind::Own, {{u"sqjz"_s, u"2"_s}, {u"wsj"_s, u"2"_s}});
    ReportOutputWindow w(kind, [&] { return source(own(), EntryAgencyKind::Own); });
    // The zero-delay timer runs only once btn2Click has entered the preview's modal loop. It can
    // then find the preview as the active modal widget, trigger its export and reject it so that
    // btn2Click returns.
    QTimer::singleShot(0, [] {
        auto* preview = qobject_cast<ReportPreview*>(QApplication::activeModalWidget());
        ASSERT_NE(preview, nullptr);
        for (QAction* action : preview->findChildren<QAction*>())
            if (action->text() == u"导出PDF"_s)
                action->trigger(); // the scripted dialog cancels
        preview->reject();
    });
    // btn2Click blocks in the preview until the timer's reject closes it.
    w.btn2Click();
    ASSERT_FALSE(script.shown().empty());
    EXPECT_EQ(script.shown().back().kind, dialogs::Kind::SaveFileName);
    // The PDF name matches the workbook's proposed name, with ".pdf" in place of ".xlsx".
    EXPECT_EQ(script.shown().back().text,
              proposedSavePath(u"2010年"_s + own().record.username + u"行政复议案件统计报表.pdf"_s));
}

TEST_F(OutputWindowTest, ASubordinatesWorkbookIsNeverFromTheCouncil)
{
    const ReportKind& kind = litigationKind();
    generate(kind, subordinate(), EntryAgencyKind::Subordinate, {{u"sqjz"_s, u"1"_s}, {u"wsj"_s, u"1"_s}});
    script.answerSaveAs(path(u"lower.xlsx"_s));
    ASSERT_TRUE(saveReportWorkbook(kind, source(subordinate(), EntryAgencyKind::Subordinate)));
    const Workbook book = Workbook::open(path(u"lower.xlsx"_s));
    // The tier row reads "非国务院" and the code row "12", and the phone comes from the subordinate's
    // own record.
    EXPECT_EQ(headerText(book, kHeaderTierRow), u"非国务院"_s);
    EXPECT_EQ(headerText(book, kHeaderCodeRow), u"12"_s);
    EXPECT_EQ(headerText(book, kHeaderPhoneRow), subordinate().record.phone);
    EXPECT_EQ(valueText(book, kind, 1, u"sqjz"_s), u"1"_s);
    EXPECT_EQ(valueText(book, kind, 1, u"wsj"_s), u"1"_s);
}

// A typed name longer than the file system allows is told with the reason
// and the room ".xlsx" leaves, and nothing is written.
TEST_F(OutputWindowTest, NameTooLongForTheFileSystemIsTold)
{
    // No values are entered; the row is saved only so that there is a report to write.
    generate(litigationKind(), own(), EntryAgencyKind::Own, {});
    const QString tooLong =
        u"文件名太长，无法保存：文件名最多 255 字节，除扩展名“.xlsx”外最多 83 个汉字，请换一个较短的文件名。"_s;
    const struct {
        const char* what;
        QString typed;
        bool saved;
    } cases[] = {
        {"250 characters", QString(250, QChar(0x4E2D)), false},
        {"84 characters, the suffix added", QString(84, QChar(0x4E2D)), false},
        {"84 characters and the suffix", QString(84, QChar(0x4E2D)) + u".xlsx"_s, false},
        {"83 characters, as the message says", QString(83, QChar(0x4E2D)), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case gets its own folder and its own dialog script, so one case's file or dialog
        // record cannot leak into the next.
        QTemporaryDir dir;
        dialogs::ScriptedDialogs dialogs;
        dialogs.answerSaveAs(QDir(dir.path()).filePath(c.typed));
        // saveReportWorkbook returns true even when the name is refused; the outcome shows only in
        // the last dialog and in the folder.
        ASSERT_TRUE(saveReportWorkbook(litigationKind(), source(own(), EntryAgencyKind::Own)));
        if (c.saved) {
            EXPECT_EQ(dialogs.shown().back().kind, dialogs::Kind::Information);
            EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 1);
        } else {
            EXPECT_EQ(dialogs.shown().back().kind, dialogs::Kind::Error);
            EXPECT_EQ(dialogs.lastText(), tooLong);
            EXPECT_TRUE(QDir(dir.path()).isEmpty());
        }
    }
}

// No save-as answer is scripted, so the dialog is cancelled, and the call still returns true.
TEST_F(OutputWindowTest, CancellingTheSaveDialogWritesNothing)
{
    generate(litigationKind(), own(), EntryAgencyKind::Own, {});
    EXPECT_TRUE(saveReportWorkbook(litigationKind(), source(own(), EntryAgencyKind::Own)));
    EXPECT_TRUE(QDir(dir_.path()).isEmpty());
}

// A queued call runs only once an event loop turns inside btn1Click. Here that loop is the modal
// replacement window, so the call captures that window and closes it, letting btn1Click return.
TEST_F(OutputWindowTest, SavingReplacesTheWindowWithAFreshOne)
{
    generate(litigationKind(), own(), EntryAgencyKind::Own, {});
    ReportOutputWindow w(litigationKind(), [&] { return source(own(), EntryAgencyKind::Own); });
    w.show();
    script.answerSaveAs(path(u"a.xlsx"_s));
    QWidget* replacement = nullptr;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            replacement = QApplication::activeModalWidget();
            if (replacement)
                replacement->close();
        },
        Qt::QueuedConnection);
    w.btn1Click();
    EXPECT_NE(replacement, nullptr);
    EXPECT_NE(replacement, &w);
    // After saving, the original window is hidden and the fresh modal one takes its place.
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(QFileInfo::exists(path(u"a.xlsx"_s)));
}

} // namespace
