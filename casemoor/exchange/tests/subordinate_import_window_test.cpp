/*
 * Drives the subordinate-import window Form10 through its one button and checks what each outcome
 * leaves behind, with file choices and message boxes answered by a scripted dialog object.
 * clickWith queues the open-file answer, then runs the click inside the window's modal loop
 * through runModal, which reports the name of any modal window still open afterwards. saved writes
 * a workbook into the per-test temporary folder, and rows counts a table so a test can see whether
 * anything was stored. The tests cover a cancelled choice, a successful import and four kinds of
 * failure.
 */
#include "database/database.h"
#include "exchange/subordinate_import_window.h"
#include "support/exchange_fixture.h"
#include "support/import_workbooks.h"
#include "support/modal_run.h"
#include "widgets/dialogs.h"
#include "widgets/modal_window.h"

#include <QApplication>
#include <QTemporaryDir>

using namespace casemoor;
using namespace casemoor::exchange::testing;
using namespace casemoor::reports;
using namespace Qt::StringLiterals;

namespace {

class SubordinateImportWindowTest : public ExchangeFixture {
protected:
    // Opens Form10 as the menu does, clicks its button once with `path` chosen
    // and closes whatever window is left; returns the name of the window that
    // was left open (empty when the import closed it).
    QString clickWith(std::optional<QString> path)
    {
        // The answer must be queued before the click, because btn1Click asks for a file name
        // inside the modal loop; std::nullopt answers the dialog as cancelled.
        script.answerOpen(path);
        return runModal<TForm10>(Form10, [](TForm10& w) { w.btn1Click(); });
    }
    QString saved(const Workbook& book, const QString& name = u"in.xlsx"_s)
    {
        // All workbooks of one test share this folder, so the failure cases pass distinct names to
        // keep one file each.
        const QString path = dir.filePath(name);
        book.saveAs(path);
        return path;
    }
    // The table name is concatenated straight into the SQL, so only fixed table names from these
    // tests belong here.
    static int rows(const QString& table) { return db::selectValue(u"select count(*) from "_s + table).toInt(); }

    dialogs::ScriptedDialogs script;
    // The temporary folder is removed with the fixture, so saved workbooks do not outlive a test.
    QTemporaryDir dir;
};

TEST_F(SubordinateImportWindowTest, CancelledChoiceKeepsTheWindowAndChangesNothing)
{
    // Only the open-file dialog was shown, so a cancel raises no message and the window stays
    // open.
    EXPECT_EQ(clickWith(std::nullopt), u"Form10"_s);
    EXPECT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown().front().kind, dialogs::Kind::OpenFileName);
}

TEST_F(SubordinateImportWindowTest, SuccessIsToldAndClosesTheWindow)
{
    // An empty name means the import closed Form10 itself; the 45 rows are one per category of the
    // upward workbook, and lowerapper gains one row for the sender.
    EXPECT_EQ(clickWith(saved(upwardWorkbook(reconsiderationKind()))), QString());
    EXPECT_EQ(script.lastText(), u"导入成功！"_s);
    EXPECT_EQ(script.shown().back().caption, u"完成！"_s);
    EXPECT_EQ(rows(u"reconsidertable"_s), 45);
    EXPECT_EQ(rows(u"lowerapper"_s), 1);
    // The global pointer is cleared once the window has closed.
    EXPECT_EQ(Form10, nullptr);
}

TEST_F(SubordinateImportWindowTest, FailuresAreToldAndLeaveAFreshWindow)
{
    Workbook refused = upwardWorkbook(litigationKind());
    // Overwriting the kind cell of the header block makes the file no longer a data report.
    refused.setText(kHeaderKindRow, kHeaderColumn, u"x"_s);
    Workbook broken = upwardWorkbook(litigationKind());
    // A lone value in the first row's fyhys column breaks the consistency rule that this case's
    // message names.
    broken.setInteger(workbookRow(litigationKind(), 1), workbookColumn(*litigationKind().column(u"fyhys"_s)),
                      1); // 本期发生 1, nothing else
    Workbook tooLarge = upwardWorkbook(litigationKind());
    // 2147483648 is one past the largest 32-bit signed integer; column 7 of this row is the cell
    // the expected message names as G14.
    tooLarge.setText(workbookRow(litigationKind(), 1), 7, u"2147483648"_s);
    const struct {
        QString path;
        QString message;
        dialogs::Kind kind;
    } cases[] = {
        {dir.filePath(u"missing.xlsx"_s), u"导入失败！\n无法读取工作簿 "_s + dir.filePath(u"missing.xlsx"_s),
         dialogs::Kind::Information},
        {saved(refused, u"refused.xlsx"_s), u"导入不是数据报表请检查后导入！"_s, dialogs::Kind::Information},
        {saved(broken, u"broken.xlsx"_s), u"公安:‘本期发生’不等于‘应诉机关级别’"_s, dialogs::Kind::Message},
        {saved(tooLarge, u"too-large.xlsx"_s),
         u"导入失败！\n单元格 G14 的数值 2147483648 超出了可以保存的范围，请先改正，再导入"_s,
         dialogs::Kind::Information},
    };
    // Each case starts from a cleared script, so back() is that case's last dialog; every failure
    // must leave Form10 open and telltable without rows.
    for (const auto& c : cases) {
        script.clear();
        // The streamed message labels which case failed.
        EXPECT_EQ(clickWith(c.path), u"Form10"_s) << c.message.toStdString();
        ASSERT_FALSE(script.shown().empty());
        EXPECT_EQ(script.shown().back().text, c.message);
        EXPECT_EQ(script.shown().back().kind, c.kind);
        EXPECT_EQ(rows(u"telltable"_s), 0);
    }
}

} // namespace
