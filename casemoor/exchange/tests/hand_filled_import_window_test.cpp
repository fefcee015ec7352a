/*
 * Drives TForm23, the window for importing a hand-filled template. It has three tabs: ts1 for
 * ministries, ts2 for governments and ts3 for departments, each with its own fields, file edit and
 * OK button. runModal opens the window as the menu does and returns the name of the window left
 * open, so a refusal leaves "Form23" and a successful import leaves an empty name. ScriptedDialogs
 * records every message and answers the file dialogs. Which tabs show depends on the username in
 * userright: kTopOffice sees ministry and government, any other agency sees government and
 * department.
 */
#include "database/database.h"
#include "exchange/hand_filled_import_window.h"
#include "registry/ministries.h"
#include "support/exchange_fixture.h"
#include "support/import_workbooks.h"
#include "support/modal_run.h"
#include "testing/typing.h"
#include "widgets/dialogs.h"
#include "widgets/modal_window.h"

#include <QApplication>
#include <QLabel>
#include <QTemporaryDir>

using namespace casemoor;
using namespace casemoor::exchange::testing;
using namespace casemoor::reports;
using namespace Qt::StringLiterals;
using casemoor::testing::longestTypedLength;

namespace {

// The fixture members hold the scripted dialogs and a temporary directory that live for the whole
// test.
class HandFilledImportWindowTest : public ExchangeFixture {
protected:
    // Opens Form23 as the menu does, lets `act` fill and click it, and closes
    // whatever window is left; returns that window's name (empty when closed).
    static QString run(const std::function<void(TForm23&)>& act) { return runModal<TForm23>(Form23, act); }
    // Always writes the same t.xlsx in the fixture's directory, so a second call in one test
    // overwrites the first template.
    QString templateFile(const ReportKind& kind)
    {
        const QString path = dir.filePath(u"t.xlsx"_s);
        handFilledTemplate(kind).saveAs(path);
        return path;
    }
    static int rows(const QString& table) { return db::selectValue(u"select count(*) from "_s + table).toInt(); }

    dialogs::ScriptedDialogs script;
    QTemporaryDir dir;
};

// An ordinary agency opens on the government tab, with the year 2010 and rb3 chosen.
TEST_F(HandFilledImportWindowTest, OrdinaryOwnAgencySeesGovernmentAndDepartmentTabs)
{
    TForm23 window;
    EXPECT_FALSE(window.pgc1->isTabVisible(window.pgc1->indexOf(window.ts1)));
    EXPECT_TRUE(window.pgc1->isTabVisible(window.pgc1->indexOf(window.ts2)));
    EXPECT_TRUE(window.pgc1->isTabVisible(window.pgc1->indexOf(window.ts3)));
    EXPECT_EQ(window.pgc1->currentWidget(), window.ts2);
    EXPECT_EQ(window.cbb2->currentText(), u"2010"_s);
    EXPECT_TRUE(window.rb3->isChecked());
}

// Top of a tab's content, laid out at the window's size; -1 when the tab has
// no such label.
int labelTop(QWidget* page, const QString& text)
{
    // The first label whose text equals `text` exactly; its y is its position inside its parent.
    for (const QLabel* label : page->findChildren<QLabel*>())
        if (label->text() == text)
            return label->y();
    return -1;
}

// "* 为必填项" heads the government and department tabs; the accuracy note
// stands under the buttons of every tab.
TEST_F(HandFilledImportWindowTest, LegendAtTheTopAndNoteUnderTheButtons)
{
    // Showing the window lays out only the current page, so each other tab is resized to that
    // page's size and its layout is activated before positions are compared.
    TForm23 window;
    window.show();
    const struct {
        QWidget* page;
        QPushButton* ok;
        QWidget* firstField;
        bool legend;
    } tabs[] = {
        {window.ts1, window.btn9, window.cbb11, false},
        {window.ts2, window.btn2, window.cbb3, true},
        {window.ts3, window.btn5, window.cbb6, true},
    };
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.page->objectName().toStdString());
        tab.page->resize(window.pgc1->currentWidget()->size());
        tab.page->layout()->activate();
        // The ministry tab has no legend; the other two show it above their first field, and every
        // tab has its note below its OK button.
        const int legend = labelTop(tab.page, u"* 为必填项"_s);
        if (tab.legend) {
            EXPECT_GE(legend, 0);
            EXPECT_LT(legend, tab.firstField->y());
        } else {
            EXPECT_EQ(legend, -1);
        }
        EXPECT_GT(labelTop(tab.page, u"（注：请准确填写信息，以保证数据导入的准确性。）"_s), tab.ok->y());
    }
}

TEST_F(HandFilledImportWindowTest, TopOfficeSeesMinistryAndGovernmentTabsAndImportsAMinistry)
{
    // Making the own agency kTopOffice shows the ministry tab and hides the department tab.
    db::run(u"update userright set username=?"_s, {kTopOffice});
    const QString path = templateFile(reconsiderationKind());
    const QString left = run([&](TForm23& w) {
        EXPECT_TRUE(w.pgc1->isTabVisible(w.pgc1->indexOf(w.ts1)));
        EXPECT_FALSE(w.pgc1->isTabVisible(w.pgc1->indexOf(w.ts3)));
        w.cbb11->setCurrentText(ministryList().at(45));
        w.edt11->setText(u"王五"_s);
        w.edt13->setText(u"赵六"_s);
        w.edt18->setText(path);
        w.btn9Click();
    });
    EXPECT_EQ(left, QString());
    const QSqlRecord lower = db::selectFirst(u"select * from lowers"_s).value();
    EXPECT_EQ(lower.value(u"username"_s).toString(), ministryList().at(45));
    // Ministry 45 is stored with code 47, as in AgencyCodeRules, and the rows get an empty xzqh.
    EXPECT_EQ(lower.value(u"expand3"_s).toInt(), 47);
    EXPECT_EQ(db::selectValue(u"select xzqh from reconsidertable limit 1"_s).toString(), QString());
}

TEST_F(HandFilledImportWindowTest, EmptyFileIsRefusedAndTheWindowStays)
{
    // With no file chosen the window stays and only the file message is shown.
    EXPECT_EQ(run([](TForm23& w) { w.btn2Click(); }), u"Form23"_s);
    EXPECT_EQ(script.lastText(), u"必须选择报表文件！"_s);
}

TEST_F(HandFilledImportWindowTest, DepartmentTabImportsAndCloses)
{
    const QString path = templateFile(litigationKind());
    // The open dialog answers a path with blanks around it, and the import still finds the file.
    // btn3 brings up that dialog and fills the department tab's file field.
    script.answerOpen(u"  "_s + path + u" "_s);
    const QString left = run([](TForm23& w) {
        w.cbb1->setCurrentText(u"自定义"_s);
        w.edt12->setText(u"新设局"_s);
        w.edt15->setText(u"王五"_s);
        w.edt16->setText(u"赵六"_s);
        w.rb2->setChecked(true);
        w.btn3Click();
        w.btn5Click();
    });
    EXPECT_EQ(left, QString());
    EXPECT_EQ(script.lastText(), u"导入成功！"_s);
    EXPECT_EQ(rows(u"telltable"_s), 45);
    const QSqlRecord lower = db::selectFirst(u"select * from lowers"_s).value();
    EXPECT_TRUE(lower.value(u"username"_s).toString().endsWith(u"新设局"_s));
    EXPECT_EQ(lower.value(u"usertype"_s).toString(), u"部门"_s);
    EXPECT_EQ(lower.value(u"expand4"_s).toString(), u"新设局"_s);
    // A custom department name is stored in expand4 and at the end of username, with code 999999;
    // rb2 picks the kind whose rows go to telltable and whose reporttype is 应诉.
    EXPECT_EQ(lower.value(u"expand3"_s).toInt(), 999999);
    EXPECT_EQ(db::selectValue(u"select reporttype from lowerapper"_s).toString(), u"应诉"_s);
}

TEST_F(HandFilledImportWindowTest, WrongKindOrMissingParticularLeavesAFreshWindow)
{
    const QString path = templateFile(litigationKind());
    const struct {
        bool head;
        const char16_t* message;
    } cases[] = {{true, u"导入报表格式不正确，请确认后导入！"},
                 {false, u"导入报表格式不正确，请确认后导入！"}}; // the layout is checked first
    for (const auto& c : cases) {
        // Cleared so that lastText belongs to this run only.
        script.clear();
        EXPECT_EQ(run([&](TForm23& w) {
                      w.cbb9->setCurrentText(u"人民政府法制办公室"_s);
                      w.edt8->setText(c.head ? u"王五"_s : QString());
                      w.edt9->setText(u"赵六"_s);
                      w.edt2->setText(path); // the first kind is chosen: layout mismatch
                      w.btn2Click();
                  }),
                  u"Form23"_s);
        EXPECT_EQ(script.lastText(), QString::fromUtf16(c.message));
    }
    script.clear();
    EXPECT_EQ(run([&](TForm23& w) {
                  w.cbb9->setCurrentText(u"人民政府法制办公室"_s);
                  w.edt9->setText(u"赵六"_s);
                  // With rb4 the chosen kind matches the litigation template, so the empty head
                  // now shows as the incomplete-entry message, and still no row is stored.
                  w.rb4->setChecked(true);
                  w.edt2->setText(path);
                  w.btn2Click();
              }),
              u"Form23"_s);
    EXPECT_EQ(script.lastText(), u"数据录入信息不完整！"_s);
    EXPECT_EQ(rows(u"telltable"_s), 0);
}

// Refused particulars are told at once; the window stays with what was typed
// and nothing is imported.
TEST_F(HandFilledImportWindowTest, AYearThatIsNoYearOrAControlCharacterKeepsTheWindow)
{
    // Each case must show exactly one error while the window stays visible and keeps the typed
    // head; afterwards neither the report table nor lowers has a row.
    const QString path = templateFile(reconsiderationKind());
    const struct {
        QString year;
        QString head;
        QString message;
    } cases[] = {
        {u"abc"_s, u"王五"_s, u"报表年度必须是四位数字的年份（如 2010），请重新选择或输入！"_s},
        {u"2010"_s, u"王\u001B五"_s,
         u"机关负责人含有控制字符或不可见字符（如换行、制表符、零宽空格或文字方向控制符），请删除后再保存。"_s},
    };
    for (const auto& c : cases) {
        script.clear();
        run([&](TForm23& w) {
            w.cbb9->setCurrentText(u"人民政府法制办公室"_s);
            w.edt8->setText(c.head);
            w.edt9->setText(u"赵六"_s);
            w.cbb2->setCurrentText(c.year);
            w.edt2->setText(path);
            w.btn2Click();
            EXPECT_TRUE(w.isVisible());
            EXPECT_EQ(w.edt8->text(), c.head);
        });
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown()[0].kind, dialogs::Kind::Error);
        EXPECT_EQ(script.lastText(), c.message);
    }
    EXPECT_EQ(rows(u"reconsidertable"_s), 0);
    EXPECT_EQ(rows(u"lowers"_s), 0);
}

TEST_F(HandFilledImportWindowTest, ParticularsCannotBeTypedPastTheirLimits)
{
    TForm23 w;
    // Person and phone fields stop at 20 characters, the agency-name combos and edt12 at 23, and
    // edt1 at 16.
    for (QLineEdit* edit : {w.edt8, w.edt9, w.edt10, w.edt15, w.edt16, w.edt17, w.edt11, w.edt13, w.edt14})
        EXPECT_EQ(longestTypedLength(edit), 20) << edit->objectName().toStdString();
    for (QComboBox* name : {w.cbb9, w.cbb1, w.cbb11})
        EXPECT_EQ(longestTypedLength(name->lineEdit()), 23) << name->objectName().toStdString();
    EXPECT_EQ(longestTypedLength(w.edt12), 23);
    EXPECT_EQ(longestTypedLength(w.edt1), 16);
}

} // namespace
