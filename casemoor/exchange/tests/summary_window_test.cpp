// The upward-data window, offscreen, with scripted dialogs.
#include "database/database.h"
#include "exchange/participation_lists.h"
#include "exchange/summary_window.h"
#include "support/exchange_fixture.h"
#include "testing/typing.h"
#include "widgets/dialogs.h"

#include <QApplication>

using namespace casemoor;
using namespace casemoor::exchange::testing;
using namespace casemoor::reports;
using namespace Qt::StringLiterals;
using casemoor::testing::longestTypedLength;
using casemoor::testing::typeKeys;

namespace {

// Each test gets its own window over the fixture's database; the scripted dialogs are declared
// first, so they exist before the window is built.
class SummaryWindowTest : public ExchangeFixture {
protected:
    dialogs::ScriptedDialogs script;
    TForm11 window;
};

TEST_F(SummaryWindowTest, OpensOnTheOwnAgency)
{
    EXPECT_EQ(window.windowTitle(), u"生成上报数据 "_s);
    // edt1 to edt5 are filled from the fixture's userright row: username, expand, expand1, expand2
    // and usertype.
    EXPECT_EQ(window.edt1->text(), u"河北省石家庄市长安区人民政府法制办公室"_s);
    EXPECT_EQ(window.edt2->text(), u"张三"_s);
    EXPECT_EQ(window.edt3->text(), u"李四"_s);
    EXPECT_EQ(window.edt4->text(), u"0311-1"_s);
    EXPECT_EQ(window.edt5->text(), u"政府"_s);
    // The agency name and its type cannot be edited, while the contact fields can.
    EXPECT_TRUE(window.edt1->isReadOnly());
    EXPECT_TRUE(window.edt5->isReadOnly());
    EXPECT_FALSE(window.edt2->isReadOnly());
    // rb3 starts checked, so without a change the click builds the reconsideration kind; the
    // confirm test switches to rb4 for litigation.
    EXPECT_TRUE(window.rb3->isChecked());
    EXPECT_EQ(window.cbb3->currentText(), u"2010"_s);
}

TEST_F(SummaryWindowTest, MissingFillerDoesNothingSilently)
{
    // With the filler cleared, the click returns before any dialog or write, so even the changed
    // head is not saved.
    window.edt2->setText(u"王五"_s);
    window.edt3->clear();
    window.btn1Click();
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(summaryRowCount(reconsiderationKind()), 0);
    EXPECT_EQ(db::selectValue(u"select expand from userright"_s).toString(), u"张三"_s);
}

TEST_F(SummaryWindowTest, ConfirmSavesContactsAndBuildsTheChosenKind)
{
    addRow(litigationKind(), u"下级甲"_s, u"公安"_s, {{u"sqjz"_s, 3}});
    // Spaces around the head and the year must be trimmed before they are stored, and a cleared
    // phone is stored as an empty text.
    window.edt2->setText(u" 王五 "_s);
    window.edt4->clear();
    window.rb4->setChecked(true);
    window.cbb3->setCurrentText(u" 2010"_s);
    QString opened;
    // Queued before the click so that it runs inside the modal loop of the window the confirm
    // opens; closing that window lets btn1Click return.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened = w->objectName();
                w->close();
            }
        },
        Qt::QueuedConnection);
    window.btn1Click();
    EXPECT_EQ(opened, u"Form12"_s);
    EXPECT_TRUE(script.shown().empty());
    EXPECT_EQ(summaryRowCount(reconsiderationKind()), 0);
    // The litigation summary gets one row per category, 45 in all, built from the subordinate row
    // added above.
    EXPECT_EQ(summaryRowCount(litigationKind()), 45);
    EXPECT_EQ(summaryRow(litigationKind(), u"公安"_s).value(u"sqjz"_s).toInt(), 3);
    EXPECT_EQ(window.summaryYear(), u"2010"_s);
    const auto own = db::selectFirst(u"select expand, expand2 from userright"_s);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->value(0).toString(), u"王五"_s);
    EXPECT_EQ(own->value(1).toString(), QString());
}

// The participation lists the export window opens read the year of the
// summary beneath, as the summary stored it.
TEST_F(SummaryWindowTest, ParticipationListsTakeTheYearOfTheSummaryWindow)
{
    db::run(u"insert into lowerapper (username, usertype, appeartime, reporttype) values (?,?,?,?)"_s,
            {u"河北省保定市法制局"_s, u"政府"_s, u"2010"_s, u"复议"_s});
    // Spaces around the year must be trimmed for the lists to match the lowerapper row stored as
    // 2010.
    window.cbb3->setCurrentText(u" 2010 "_s);
    // TForm25 reads the year through the global Form11 while it is being built, so the pointer is
    // pointed at this window only for that construction and restored at once.
    TForm11* previous = Form11;
    Form11 = &window;
    TForm25 lists;
    Form11 = previous;
    ASSERT_EQ(lists.listbox1->count(), 1);
    EXPECT_EQ(lists.listbox1->item(0)->text(), u"河北省保定市法制局"_s);
}

TEST_F(SummaryWindowTest, AYearThatIsNoYearIsToldAndNothingIsWritten)
{
    addRow(reconsiderationKind(), u"下级甲"_s, u"公安"_s, {{u"sqjz"_s, 3}});
    window.edt2->setText(u"王五"_s);
    window.cbb3->setCurrentText(u"abc"_s);
    // click() goes through the button's signal rather than calling btn1Click directly.
    window.btn1->click();
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].kind, dialogs::Kind::Error);
    EXPECT_EQ(script.lastText(), u"报表年度必须是四位数字的年份（如 2010），请重新选择或输入！"_s);
    EXPECT_EQ(db::selectValue(u"select count(*) from reconsidertable where username='汇总'"_s).toInt(), 0);
    EXPECT_EQ(db::selectValue(u"select expand from userright"_s).toString(), u"张三"_s);
}

TEST_F(SummaryWindowTest, AControlCharacterInTheContactsIsToldAndNothingIsWritten)
{
    // edt4 takes at most 20 typed characters.
    EXPECT_EQ(longestTypedLength(window.edt4), 20);
    window.edt3->setText(u"李\u000B四"_s);
    window.btn1->click();
    EXPECT_EQ(script.lastText(),
              u"填表人含有控制字符或不可见字符（如换行、制表符、零宽空格或文字方向控制符），请删除后再保存。"_s);
    // The stored filler keeps the value the fixture wrote.
    EXPECT_EQ(db::selectValue(u"select expand1 from userright"_s).toString(), u"李四"_s);
    EXPECT_EQ(summaryRowCount(reconsiderationKind()), 0);
}

// A head stored before the limits is shown whole, never cut; typing adds
// nothing to it, and confirming it is refused naming the field, with
// nothing written.
TEST_F(SummaryWindowTest, AStoredHeadOverTheLimitIsShownWholeAndRefused)
{
    // 25 characters, five more than the 20 the head allows.
    const QString head = QString(25, QChar(0x5F20));
    db::run(u"update userright set expand = ?"_s, {head});
    addRow(reconsiderationKind(), u"下级甲"_s, u"公安"_s, {{u"sqjz"_s, 3}});
    QString opened; // a window the save would open, closed so the test goes on
    TForm11 stored;
    EXPECT_EQ(stored.edt2->text(), head);
    // The field is already past its limit, so the typed character is refused and the text stays 25
    // long.
    typeKeys(stored.edt2, u"三"_s);
    EXPECT_EQ(stored.edt2->text(), head);
    // Queued on stored to close any window the click opens; opened stays empty because the limit
    // check refuses before a window opens.
    QMetaObject::invokeMethod(
        &stored,
        [&] {
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened = w->objectName();
                w->close();
            }
        },
        Qt::QueuedConnection);
    stored.btn1->click();
    EXPECT_EQ(opened, QString());
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown()[0].kind, dialogs::Kind::Error);
    EXPECT_EQ(script.lastText(), u"机关负责人不能超过 20 个字，请缩短后再保存。"_s);
    EXPECT_EQ(db::selectValue(u"select expand from userright"_s).toString(), head);
    EXPECT_EQ(summaryRowCount(reconsiderationKind()), 0);
}

} // namespace
