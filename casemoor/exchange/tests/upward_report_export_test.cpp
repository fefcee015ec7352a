// The upward-report export and its window, offscreen, with scripted dialogs.
#include "database/database.h"
#include "exchange/hand_filled_import.h"
#include "exchange/subordinate_import.h"
#include "exchange/upward_export_window.h"
#include "exchange/upward_report_export.h"
#include "model/category_list.h"
#include "model/report_data_error.h"
#include "spreadsheet/workbook.h"
#include "spreadsheet/workbook_reader.h"
#include "support/exchange_fixture.h"
#include "testing/strict_xml.h"
#include "testing/upward_report_cells.h"
#include "upward/upward_report_rows.h"
#include "upward/workbook_templates.h"
#include "widgets/dialogs.h"
#include "widgets/open_folder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace casemoor;
using namespace casemoor::exchange;
using namespace casemoor::exchange::testing;
using namespace casemoor::reports;
using namespace Qt::StringLiterals;
using casemoor::testing::headerText;
using casemoor::testing::periodText;
using casemoor::testing::valueText;

namespace {

// The own agency as the fixture stores it; export file names start with the year and this name.
const QString kOwn = u"河北省石家庄市长安区人民政府法制办公室"_s;
// A fixed date, so the fill-date cell reads 2011-1-7.
const QDate kToday(2011, 1, 7);

// Exports go into a per-test temporary folder; path joins a file name onto it.
class ExportTest : public ExchangeFixture {
protected:
    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }
    QString folder() const { return dir_.path(); }

    dialogs::ScriptedDialogs script;
    QTemporaryDir dir_;
};

struct UnusableNameCase {
    const char* what;
    QString agency;
    QString message;
};

TEST_F(ExportTest, NamesThatCannotBeAFileNameAreRefusedWithTheirReason)
{
    const QString unusable = u"机关名称含有斜杠（/ 或 \\），不能用于文件名，无法保存上报文件！"_s;
    const UnusableNameCase cases[] = {
        {"slash", u"甲/乙"_s, unusable},
        {"backslash", u"甲\\乙"_s, unusable},
        {"slash beside a direction control, which alone is dropped", u"甲\u202E/乙"_s, unusable},
    };
    for (const UnusableNameCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case rewrites the own agency name before exporting.
        db::run(u"update userright set username=?"_s, {c.agency});
        try {
            exportUpwardReport(litigationKind(), u"2010"_s, folder(), kToday);
            // Reached only when no exception was thrown.
            ADD_FAILURE() << "exported";
        } catch (const ReportDataError& e) {
            EXPECT_EQ(e.text(), c.message);
        }
        // A refused name must leave the folder without any file.
        EXPECT_TRUE(QDir(folder()).isEmpty());
    }
}

TEST_F(ExportTest, TheSummaryGoesIntoTheFolderUnderYearAgencyAndTitle)
{
    // Only rows under the summary marker 汇总 are exported, so the subordinate row holding 9 must
    // not appear.
    addRow(litigationKind(), u"汇总"_s, u"公安"_s, {{u"sqjz"_s, 3}});
    addRow(litigationKind(), u"汇总"_s, u"合计"_s, {{u"sqjz"_s, 3}});
    addRow(litigationKind(), u"下级甲"_s, u"公安"_s, {{u"sqjz"_s, 9}});
    const auto saved = exportUpwardReport(litigationKind(), u"2010"_s, folder(), kToday);
    ASSERT_TRUE(saved);
    EXPECT_EQ(*saved, path(u"2010年"_s + kOwn + u"行政应诉案件统计报表.xlsx"_s));

    const Workbook book = Workbook::open(*saved);
    EXPECT_EQ(periodText(book), u"2010年 1月 至 2010年 12月"_s);
    EXPECT_EQ(headerText(book, kHeaderTitleRow), u"2010年"_s + kOwn + u"行政应诉案件统计报表"_s);
    EXPECT_EQ(headerText(book, kHeaderUsernameRow), kOwn);
    EXPECT_EQ(headerText(book, kHeaderFillDateRow), u"2011-1-7"_s);
    EXPECT_EQ(headerText(book, kHeaderYearRow), u"2010"_s);
    EXPECT_EQ(headerText(book, kHeaderKindRow), u"行政应诉"_s);
    EXPECT_EQ(headerText(book, kHeaderCodeRow), u"130102"_s);
    EXPECT_EQ(valueText(book, litigationKind(), 1, u"sqjz"_s), u"3"_s);
    // The last data row, the 合计 category, shows its own stored 3.
    EXPECT_EQ(valueText(book, litigationKind(), kDataRowCount, u"sqjz"_s), u"3"_s);
}

// The shipped form templates are what both imports take: an export reads
// back as an upward report, and a blank form passes the layout check.
TEST_F(ExportTest, TheFormTemplatesStillImport)
{
    // Every kind is exported and read back by the subordinate import, which must yield one row per
    // category of the list.
    for (const ReportKind* kind : allReportKinds()) {
        addRow(*kind, u"汇总"_s, u"公安"_s, {{u"sqjz"_s, 2}, {u"wsj"_s, 2}});
        addRow(*kind, u"汇总"_s, u"合计"_s, {{u"sqjz"_s, 2}, {u"wsj"_s, 2}});
        const auto saved = exportUpwardReport(*kind, u"2010"_s, folder(), kToday);
        ASSERT_TRUE(saved);
        const ImportReading reading = readSubordinateWorkbook(readWorkbook(*saved));
        const auto* parsed = std::get_if<ParsedImport>(&reading);
        ASSERT_TRUE(parsed) << std::get<ImportProblem>(reading).text.toStdString();
        EXPECT_EQ(parsed->kind, kind);
        EXPECT_EQ(parsed->header.username, kOwn);
        EXPECT_EQ(parsed->rows.size(), static_cast<std::size_t>(kCategoryListSize));

        // Each kind's blank report template must also pass the layout check.
        const WorkbookCells blank = readWorkbook(workbookTemplatePath(*kind, WorkbookTemplateRole::Report));
        EXPECT_TRUE(templateLayoutMatches(*kind, blank));
    }
}

TEST_F(ExportTest, ASecondExportReplacesTheFileAndTheKindsLieSideBySide)
{
    addRow(reconsiderationKind(), u"汇总"_s, u"公安"_s, {{u"sqjz"_s, 1}});
    ASSERT_TRUE(exportUpwardReport(reconsiderationKind(), u"2010"_s, folder(), kToday));
    addRow(reconsiderationKind(), u"汇总"_s, u"民政"_s, {{u"sqjz"_s, 2}});
    const auto again = exportUpwardReport(reconsiderationKind(), u"2010"_s, folder(), kToday);
    ASSERT_TRUE(again);
    // The 民政 row exists only in the second export; reading 2 in its column 4 shows that the file
    // was rewritten.
    const int row = workbookRow(reconsiderationKind(), *categoryIndex(u"民政"_s));
    EXPECT_EQ(Workbook::open(*again).text(row, 4), u"2"_s);
    ASSERT_TRUE(exportUpwardReport(litigationKind(), u"2010"_s, folder(), kToday));
    // The second reconsideration export replaced the first file, so the litigation file makes two.
    EXPECT_EQ(QDir(folder()).entryList(QDir::Files).size(), 2);
}

TEST_F(ExportTest, AMissingFolderIsAnErrorAndWritesNothing)
{
    // The missing folder is not created; the export throws WorkbookError instead.
    EXPECT_THROW(exportUpwardReport(litigationKind(), u"2010"_s, path(u"上报数据"_s), kToday), WorkbookError);
    EXPECT_TRUE(QDir(folder()).isEmpty());
}

// Closes the modal window that opens next and remembers its name.
void closeNextModal(QString& name)
{
    // Queued so it runs once the next modal loop has started; closing that window lets the
    // caller's blocking call return.
    QMetaObject::invokeMethod(
        qApp,
        [&name] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                name = w->objectName();
                w->close();
            }
        },
        Qt::QueuedConnection);
}

TEST_F(ExportTest, WindowConfirmsTheSavedFileAndEnds)
{
    // The window gets its year through a callable, which here always gives 2010.
    UpwardExportWindow w(reconsiderationKind(), [] { return u"2010"_s; });
    EXPECT_EQ(w.objectName(), u"Form13"_s);
    EXPECT_EQ(w.Label3->text(), u"2010年度《行政复议案件统计报表》输出"_s);
    // noteLine1 is Label5 for reconsideration but Label2 for litigation, as the failed-save test
    // checks.
    EXPECT_EQ(w.noteLine1->objectName(), u"Label5"_s);
    EXPECT_EQ(w.noteLine2->text(), u"文件储存在＂Quillmere/上报数据＂目录下）"_s);
    w.folder = folder();
    w.show();
    QString opened;
    closeNextModal(opened);
    // After saving, the confirmation window Form22 opens modally and is closed by closeNextModal.
    w.btn1Click();
    EXPECT_EQ(opened, u"Form22"_s);
    EXPECT_EQ(w.result(), QDialog::Accepted);
    EXPECT_TRUE(QFileInfo::exists(path(u"2010年"_s + kOwn + u"行政复议案件统计报表.xlsx"_s)));
}

// The printed summary names the own agency above the form, so does its PDF.
TEST_F(ExportTest, PreviewProposesAPdfNamedAfterTheOwnAgency)
{
    addRow(reconsiderationKind(), u"汇总"_s, u"合计"_s, {{u"sqjz"_s, 1}});
    UpwardExportWindow w(reconsiderationKind(), [] { return u"2010"_s; });
    QMetaObject::invokeMethod(
        qApp, [] { QApplication::activeModalWidget()->close(); }, Qt::QueuedConnection);
    w.btn2Click();
    EXPECT_EQ(w.rmgrdrprt1.exportName(), u"2010年"_s + kOwn + u"行政复议案件统计报表"_s);
}

TEST_F(ExportTest, WindowShowsAFailedSaveAndEndsWithoutConfirming)
{
    UpwardExportWindow w(litigationKind(), [] { return u"2010"_s; });
    EXPECT_EQ(w.noteLine1->objectName(), u"Label2"_s);
    w.folder = path(u"missing"_s);
    w.show();
    // The missing folder makes the save fail: one error box is shown, and the window still ends as
    // Accepted.
    w.btn1Click();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].kind, dialogs::Kind::Error);
    EXPECT_EQ(w.result(), QDialog::Accepted);
}

// Waits until every folder opener has ended and been deleted.
void waitForOpeners()
{
    QElapsedTimer waited;
    waited.start();
    // Polls for up to 10 seconds while folder openers remain as QProcess children of the
    // application.
    while (!qApp->findChildren<QProcess*>().isEmpty() && waited.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // Delivering deferred deletions removes openers already scheduled for deletion, so the
        // loop can end.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Where no file manager answers, the user learns where the exports are.
TEST_F(ExportTest, OpeningTheFolderTellsWhereItIsWhenItFails)
{
    const struct {
        QString opener;
        bool fails;
    } cases[] = {{u"true"_s, false}, {u"false"_s, true}, {path(u"no-such-opener"_s), true}};
    struct RestoreOpener {
        // Restores the default opener even when an assertion leaves the test early.
        ~RestoreOpener() { setFolderOpener(u"xdg-open"_s); }
    } restore;
    TForm22 confirmation;
    for (const auto& c : cases) {
        script.clear();
        setFolderOpener(c.opener);
        confirmation.Button1Click();
        waitForOpeners();
        if (!c.fails) {
            EXPECT_TRUE(script.shown().empty()) << c.opener.toStdString();
            continue;
        }
        ASSERT_EQ(script.shown().size(), 1u) << c.opener.toStdString();
        EXPECT_EQ(script.shown()[0].kind, dialogs::Kind::Warning);
        // The warning must name the export folder with native separators.
        EXPECT_TRUE(script.lastText().contains(QDir::toNativeSeparators(upwardReportFolder())))
            << script.lastText().toStdString();
    }
}

TEST_F(ExportTest, AYearThatIsNoYearWritesNoFile)
{
    addRow(litigationKind(), u"汇总"_s, u"公安"_s, {{u"sqjz"_s, 3}});
    EXPECT_THROW(exportUpwardReport(litigationKind(), u"abc"_s, folder(), kToday), ReportDataError);
    EXPECT_TRUE(QDir(folder()).isEmpty());
}

// Texts an older database or an import left with control characters reach
// the workbook without them, the tab among them: a strict parser (libxml2)
// reads every part.
TEST_F(ExportTest, StoredControlCharactersNeverReachTheWorkbook)
{
    addRow(litigationKind(), u"汇总"_s, u"公安"_s, {{u"sqjz"_s, 3}});
    // The stored texts carry control characters from the C0 and C1 ranges, DEL, NUL and a tab;
    // dropping the NUL and the tab turns the phone 0311 NUL -1 tab 2 into 0311-12.
    db::run(u"update userright set units=?, expand=?, expand1=?, expand2=?"_s,
            {u"人民政府\u0001法制办公室"_s, u"张\u000B三\u001B"_s, u"李\u007F四\u0085"_s, u"0311\u0000-1\t2"_s});
    const auto saved = exportUpwardReport(litigationKind(), u"2010"_s, folder(), kToday);
    ASSERT_TRUE(saved);
    const auto sheet = casemoor::testing::workbookPart(*saved, "xl/worksheets/sheet1.xml");
    ASSERT_TRUE(sheet);
    const struct {
        HeaderRow row;
        QString text;
    } cases[] = {
        {kHeaderUnitsRow, u"人民政府法制办公室"_s},
        {kHeaderHeadRow, u"张三"_s},
        {kHeaderFillerRow, u"李四"_s},
        {kHeaderPhoneRow, u"0311-12"_s},
        {kHeaderUsernameRow, kOwn},
    };
    for (const auto& c : cases) {
        // A cell name is the header column's letter followed by the header row's number.
        const QString cell = workbookColumnName(kHeaderColumn) + QString::number(c.row);
        EXPECT_EQ(casemoor::testing::strictCellText(*sheet, cell), c.text) << cell.toStdString();
    }
    // Reading through the workbook layer gives the same cleaned head.
    EXPECT_EQ(headerText(Workbook::open(*saved), kHeaderHeadRow), u"张三"_s);
}

} // namespace
