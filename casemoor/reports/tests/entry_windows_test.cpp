// The entry dialog and entry windows, offscreen, with scripted dialogs.
#include "database/database.h"
#include "model/report_rows.h"
#include "reports/entry_dialog.h"
#include "reports/entry_key_filter.h"
#include "reports/entry_window.h"
#include "reports/report_output_window.h"
#include "reports/ruled_header.h"
#include "support/grid_cells.h"
#include "testing/report_fixture.h"
#include "testing/report_row.h"
#include "testing/typing.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollArea>

using namespace casemoor;
using namespace casemoor::reports;
using namespace casemoor::reports::testing;
using namespace Qt::StringLiterals;
using casemoor::testing::longestTypedLength;
using casemoor::testing::typeKeys;

namespace {

TEST(KeyFilters, TypedCharacters)
{
    // Counts accept only ASCII digits plus backspace, tab and carriage return. The dot, signs,
    // space, the full-width comma and the full-width digit are refused. The amount filter also
    // looks at the text already typed: a dot is refused on empty text and after an earlier dot,
    // while digits after the dot pass.
    for (QChar c : u"0123456789\b\t\r"_s)
        EXPECT_TRUE(acceptsCountChar(c)) << int(c.unicode());
    for (QChar c : u"a.-+ ，１"_s)
        EXPECT_FALSE(acceptsCountChar(c)) << int(c.unicode());
    EXPECT_FALSE(acceptsAmountChar(QString(), u'.'));
    EXPECT_TRUE(acceptsAmountChar(u"12"_s, u'.'));
    EXPECT_FALSE(acceptsAmountChar(u"12.5"_s, u'.'));
    EXPECT_TRUE(acceptsAmountChar(u"12.5"_s, u'3'));
}

class EntryWindowTest : public ReportFixture {
protected:
    std::unique_ptr<ReportEntryWindow> open(const ReportKind& kind, const QString& year = u"2010"_s)
    {
        return std::make_unique<ReportEntryWindow>(kind, year, own().record.username, EntryAgencyKind::Own);
    }
    dialogs::ScriptedDialogs script;
};

TEST_F(EntryWindowTest, KeyFiltersActOnTheEdits)
{
    auto w = open(reconsiderationKind());
    QLineEdit* count = w->valueEdit(1);
    // Typed as key presses, so the filters drop the letter and the dot.
    typeKeys(count, u"1a2.3"_s);
    EXPECT_EQ(count->text(), u"123"_s);
    // Value edit k is edt(k + 3): edt50 is value 47 of the reconsideration kind.
    QLineEdit* amount = w->findChild<QLineEdit*>(u"edt50"_s);
    ASSERT_EQ(amount, w->valueEdit(47));
    typeKeys(amount, u".12.5.x"_s);
    EXPECT_EQ(amount->text(), u"12.5"_s);
    amount->setText(u"abc"_s); // pasted text is not filtered
    EXPECT_EQ(amount->text(), u"abc"_s);
}

void commit(QWidget* target, const QString& text)
{
    // A committed string, the way an input method delivers text instead of key presses.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(target, &event);
}

// With a Chinese input method on, text arrives committed, not as key presses.
TEST_F(EntryWindowTest, InputMethodTextMeetsTheKeyFilters)
{
    auto w = open(reconsiderationKind());
    QLineEdit* count = w->valueEdit(1);
    // The filters act on each committed character: the CJK numeral and the dot are dropped, and a
    // later commit of only a CJK numeral changes nothing. In the amount, the leading dot meets
    // empty text, the second dot follows an earlier one, and the ideographic full stop is not a
    // dot, so .1.5。x leaves 1.5.
    commit(count, u"12三.4"_s);
    EXPECT_EQ(count->text(), u"124"_s);
    commit(count, u"五"_s);
    EXPECT_EQ(count->text(), u"124"_s);
    QLineEdit* amount = w->valueEdit(47);
    commit(amount, u".1.5。x"_s);
    EXPECT_EQ(amount->text(), u"1.5"_s);
    commit(amount, u"2"_s);
    EXPECT_EQ(amount->text(), u"1.52"_s);
}

// The window closes by its close box or by generation, never by Esc.
TEST_F(EntryWindowTest, EscapeKeepsTheWindowAndItsValues)
{
    auto w = open(litigationKind());
    w->show();
    w->pnl2Click(w->panel(u"公安"_s));
    typeKeys(w->valueEdit(2), u"7"_s);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Esc is sent to a value edit. The window stays shown and keeps the typed value, and only
    // close() hides it.
    QApplication::sendEvent(w->valueEdit(2), &escape);
    QApplication::processEvents();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->valueEdit(2)->text(), u"7"_s);
    EXPECT_TRUE(w->close());
    EXPECT_FALSE(w->isVisible());
}

// Entered rows carry no category index before generation.
TEST_F(EntryWindowTest, SavedRowsStandInCategoryOrder)
{
    auto w = open(litigationKind());
    // The rows are saved out of order, but the reopened grid lists them in a fixed category order,
    // not in the order of saving.
    for (const QString& category : {u"其他"_s, u"公安"_s, u"税务"_s, u"国家安全"_s}) {
        w->pnl2Click(w->panel(category));
        w->btn1Click();
    }
    auto again = open(litigationKind());
    const QAbstractItemModel* grid = again->dbgrd1->model();
    QStringList shown;
    for (int r = 0; r < grid->rowCount(); ++r)
        shown << grid->index(r, 0).data().toString();
    EXPECT_EQ(shown, QStringList({u"公安"_s, u"国家安全"_s, u"税务"_s, u"其他"_s}));
}

TEST_F(EntryWindowTest, CategoryCaptionsShowWhole)
{
    for (const ReportKind* kind : {&reconsiderationKind(), &litigationKind()}) {
        auto w = open(*kind);
        // Every caption must fit its panel's contents rectangle, measured in the panel's own font.
        for (const CategoryPanel* p : w->categoryPanels)
            EXPECT_GE(p->contentsRect().width(), p->fontMetrics().horizontalAdvance(p->text()))
                << p->text().toStdString();
    }
}

TEST_F(EntryWindowTest, ControlsFollowTheKind)
{
    auto r = open(reconsiderationKind());
    auto l = open(litigationKind());
    // The reconsideration kind has 47 value edits and the litigation kind 32. Litigation's values
    // end at edt35, so in each kind the name after the last value edit belongs to the panel name
    // edit.
    EXPECT_EQ(r->valueEdits.size(), 47u);
    EXPECT_EQ(l->valueEdits.size(), 32u);
    EXPECT_NE(l->findChild<QLineEdit*>(u"edt35"_s), nullptr);
    EXPECT_EQ(l->findChild<QLineEdit*>(u"edt36"_s), l->panelNameEdit);
    EXPECT_EQ(r->findChild<QLineEdit*>(u"edt51"_s), r->panelNameEdit);
    EXPECT_EQ(r->windowTitle(), u"填写行政复议案件统计报表 "_s);
    EXPECT_EQ(l->categoryPanels.size(), 44u);
    EXPECT_EQ(l->findChild<CategoryPanel*>(u"pnl45"_s)->text(), u"其他"_s);
    EXPECT_EQ(l->Label160->text(), u"（）"_s); // the own agency's stored label is empty
    EXPECT_EQ(l->findChild<QLabel*>(u"Label89"_s), l->generationNote);
}

TEST_F(EntryWindowTest, SaveReachesTheChecksMessagesAndColoursThePanel)
{
    // The year is given with blanks around it; the window shows it trimmed and stores it trimmed.
    auto w = open(litigationKind(), u" 2010 "_s);
    EXPECT_EQ(w->edt2->text(), u"2010"_s);
    w->pnl2Click(w->panel(u"计划生育"_s));
    EXPECT_EQ(w->edt1->text(), u"计划生育"_s);
    // Only two of the related values are set, so a check between two columns fails. That is told
    // as a plain Message, and nothing is saved.
    w->valueEdit(2)->setText(u"2"_s); // fyhys
    w->valueEdit(4)->setText(u"2"_s); // xzzf
    w->btn1Click();
    EXPECT_EQ(script.lastText(), u"‘本期发生’不等于‘应诉机关’"_s);
    EXPECT_EQ(script.shown().back().kind, dialogs::Kind::Message);
    EXPECT_TRUE(rows(litigationKind(), own().record.username).empty());

    // Also setting values 12 and 32 satisfies the checks, so the save goes through, colours the
    // panel and stores the trimmed year.
    w->valueEdit(12)->setText(u"2"_s);
    w->valueEdit(32)->setText(u"2"_s);
    w->btn1Click();
    EXPECT_EQ(w->panel(u"计划生育"_s)->colour(), kSavedPanelColour);
    EXPECT_EQ(w->dbgrd1->model()->rowCount(), 1);
    const QSqlRecord saved = row(litigationKind(), own().record.username, u"计划生育"_s);
    EXPECT_EQ(saved.value(u"reporttime"_s).toString(), u"2010"_s);

    // Another window on the same report shows the saved row and its colour.
    auto again = open(litigationKind());
    EXPECT_EQ(again->panel(u"计划生育"_s)->colour(), kSavedPanelColour);
    again->pnl2Click(again->panel(u"计划生育"_s));
    EXPECT_EQ(again->valueEdit(2)->text(), u"2"_s);
    // A value that was never entered shows empty, not 0.
    EXPECT_EQ(again->valueEdit(1)->text(), QString());
}

TEST_F(EntryWindowTest, SaveWithoutCategoryAndWithBadText)
{
    auto w = open(reconsiderationKind());
    // Saving before any category is picked only asks for a category.
    w->btn1Click();
    EXPECT_EQ(script.lastText(), u"请先选择行政管理类别！"_s);
    w->pnl2Click(w->panel(u"公安"_s));
    w->valueEdit(47)->setText(u"1.2.3"_s);
    // 1.2.3 cannot be converted, so the error shows as an Error dialog and nothing is saved.
    w->btn1->click(); // through the handler boundary
    EXPECT_EQ(script.shown().back().kind, dialogs::Kind::Error);
    EXPECT_TRUE(rows(reconsiderationKind(), own().record.username).empty());
}

// Pasted text skips the key filters and meets the save's conversion.
TEST_F(EntryWindowTest, PastedValuesAreSavedOnlyAsCounts)
{
    const struct {
        int value;
        QString pasted;
        QString message; // empty: saved
    } cases[] = {
        // the applicants' count takes part in no rule
        {4, u"-3"_s, u"‘申请人总数’的值“-3”不能是负数！"_s},
        {47, u"-0.5"_s, u"‘赔偿数额（元）’的值“-0.5”不能是负数！"_s},
        {4, u"１２"_s, u"‘申请人总数’的值“１２”不是有效的整数！"_s},
        {4, u"3.0"_s, u"‘申请人总数’的值“3.0”不是有效的整数！"_s},
        {4, u"2147483648"_s, u"‘申请人总数’的值“2147483648”不是有效的整数！"_s},
        {4, u" 7\n"_s, QString()},
    };
    // Each case gets a fresh window. Value 4 is stored as sqrzs. 2147483648 is one past the
    // largest 32-bit int and is refused, like the full-width digits and 3.0. The blanks and
    // newline around 7 are trimmed, and the 7 is saved.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pasted.toStdString());
        auto w = open(reconsiderationKind());
        w->pnl2Click(w->panel(u"公安"_s));
        w->valueEdit(c.value)->setText(c.pasted);
        // Cleared just before the click, so the texts checked belong to this case.
        script.clear();
        w->btn1->click();
        const auto saved = rows(reconsiderationKind(), own().record.username);
        if (c.message.isEmpty()) {
            ASSERT_EQ(saved.size(), 1u);
            EXPECT_EQ(saved.front().value(u"sqrzs"_s).toInt(), 7);
            continue;
        }
        ASSERT_FALSE(script.texts().empty());
        EXPECT_EQ(script.lastText(), c.message);
        EXPECT_EQ(script.shown().back().kind, dialogs::Kind::Error);
        EXPECT_TRUE(saved.empty());
    }
}

TEST_F(EntryWindowTest, DeleteAsksAndTurnsThePanelLightBlue)
{
    auto w = open(litigationKind());
    w->btn3Click();
    // Deleting from an empty grid is an error.
    EXPECT_EQ(script.shown().back().kind, dialogs::Kind::Error); // empty grid
    w->pnl2Click(w->panel(u"公安"_s));
    w->btn1Click();
    // A refused confirmation keeps the row. An accepted one removes it and turns the panel to the
    // deleted colour.
    script.answer(false);
    w->btn3Click();
    EXPECT_EQ(script.lastText(), u"您确定要删除选中的这条数据信息吗？"_s);
    EXPECT_EQ(w->dbgrd1->model()->rowCount(), 1);
    script.answer(true);
    w->btn3Click();
    EXPECT_EQ(w->dbgrd1->model()->rowCount(), 0);
    EXPECT_EQ(w->panel(u"公安"_s)->colour(), kDeletedPanelColour);
}

TEST_F(EntryWindowTest, ActivationMessageOncePerShow)
{
    auto w = open(reconsiderationKind());
    w->show();
    QApplication::processEvents();
    QApplication::processEvents();
    // Two rounds of events still give only one activation message for the single show.
    ASSERT_EQ(script.texts().size(), 1u);
    EXPECT_EQ(script.lastText(), u"填写或修改2010年度行政复议案件统计报表！"_s);
    w->hide();
}

TEST_F(EntryWindowTest, GenerationClosesTheWindow)
{
    auto w = open(litigationKind());
    w->show();
    QString opened;
    // Queued before btn2Click, this runs inside the modal output window's event loop. It records
    // that window's name and closes it, which lets btn2Click return.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            if (QWidget* output = QApplication::activeModalWidget()) {
                opened = output->objectName();
                output->close();
            }
        },
        Qt::QueuedConnection);
    w->btn2Click();
    EXPECT_EQ(opened, u"Form16"_s);
    // Generation clears Form16, hides the entry window and leaves 45 rows for the own agency.
    EXPECT_EQ(Form16, nullptr);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(rows(litigationKind(), own().record.username).size(), 45u);
}

// The grid has no title row: its columns must stand under the header's.
TEST_F(EntryWindowTest, SavedRowsLineUpWithTheValueEdits)
{
    for (const ReportKind* kind : {&reconsiderationKind(), &litigationKind()}) {
        auto w = open(*kind);
        w->show();
        w->pnl2Click(w->panel(u"公安"_s));
        w->btn1Click();
        QApplication::processEvents();
        ASSERT_EQ(w->dbgrd1->model()->rowCount(), 1);
        QWidget* cells = w->dbgrd1->viewport();
        const auto gridX = [&](int column) {
            return cells->mapTo(w.get(), QPoint(w->dbgrd1->columnViewportPosition(column), 0)).x();
        };
        const auto editX = [&](QWidget* edit) { return edit->mapTo(w.get(), QPoint(0, 0)).x(); };
        // Each grid column must start within 3 pixels of the edit above it: the label column under
        // edt1, and column k under value edit k.
        EXPECT_NEAR(gridX(0), editX(w->edt1), 3) << kind->table.toStdString();
        for (int k = 1; k <= kind->valueCount(); ++k)
            EXPECT_NEAR(gridX(k), editX(w->valueEdit(k)), 3) << kind->table.toStdString() << " " << k;
        // The default size leaves room for a good part of the report's rows.
        EXPECT_GE(w->dbgrd1->viewport()->height(), 4 * w->dbgrd1->rowHeight(0)) << kind->table.toStdString();
        // The wide row scrolls the header and the grid together.
        auto* scroll = w->findChild<QScrollArea*>(u"scrlbx1"_s);
        ASSERT_NE(scroll, nullptr) << kind->table.toStdString();
        // The grid lies inside the scroll area's widget, so the header and the grid scroll
        // together.
        EXPECT_TRUE(scroll->widget()->isAncestorOf(w->dbgrd1));
        w->hide();
    }
}

TEST(RuledHeaderCorner, DiagonalClearsTheCategoryCaption)
{
    const QSize caption(72, 16);
    for (int height : {120, 230, 320}) {
        const QLine line = categoryDiagonal(QSize(130, height), caption);
        EXPECT_EQ(line.p1(), QPoint(0, 0));
        EXPECT_EQ(line.y2(), height);
        EXPECT_LE(line.x2(), 130);
        // Where the line passes the caption's top edge it is right of it.
        const int captionTop = height - caption.height() - 2;
        // At the caption's top, y = height - 16 - 2, the line's x is x2 * captionTop / height. For
        // a height of 120, the line ends at 2 + 72 + 16 = 90 and captionTop is 102, so 90 * 102 /
        // 120 = 76, right of the caption's edge at 74.
        EXPECT_GT(line.x2() * captionTop / height, 2 + caption.width()) << height;
    }
    // A small caption in a wide cell: the end moves out to half the width, 150.
    EXPECT_EQ(categoryDiagonal(QSize(300, 200), QSize(20, 16)).x2(), 150);
}

// Saved rows show four-digit counts and the amount in full, and the value
// edits are as wide as their columns.
TEST_F(EntryWindowTest, SavedRowsShowLargeValuesInFull)
{
    const struct {
        const ReportKind* kind;
        int count;
    } cases[] = {{&reconsiderationKind(), 9999}, {&litigationKind(), 9999}};
    for (const auto& c : cases) {
        casemoor::testing::ReportRow(*c.kind, own().record.username, u"公安"_s)
            .entered()
            .savedOnly()
            .values({{u"sqjz"_s, c.count}, {u"wsj"_s, c.count}})
            .insert();
        if (c.kind->amountColumn())
            db::run(u"update %1 set pcse = 150000.5"_s.arg(c.kind->table));
        auto w = open(*c.kind);
        ASSERT_EQ(w->dbgrd1->model()->rowCount(), 1) << c.kind->table.toStdString();
        for (int k = 1; k <= c.kind->valueCount(); ++k) {
            EXPECT_LE(neededWidth(*w->dbgrd1, 0, k), w->dbgrd1->columnWidth(k))
                << c.kind->table.toStdString() << " " << k;
            EXPECT_EQ(w->valueEdit(k)->width(), w->dbgrd1->columnWidth(k) + 1);
        }
    }
}

class EntryDialogTest : public ReportFixture {
protected:
    dialogs::ScriptedDialogs script;
};

TEST_F(EntryDialogTest, OpensOnTheOwnAgency)
{
    // The dialog opens on the own agency with its stored head and phone, the year 2010 among 13
    // choices, and rb1 and rb3 checked.
    TForm6 d;
    EXPECT_EQ(d.cbb1->currentText(), own().record.username);
    EXPECT_EQ(d.edt1->text(), u"张三"_s);
    EXPECT_EQ(d.edt3->text(), u"0311-1"_s);
    EXPECT_EQ(d.cbb3->currentText(), u"2010"_s);
    EXPECT_EQ(d.cbb3->count(), 13);
    EXPECT_TRUE(d.rb1->isChecked());
    EXPECT_TRUE(d.rb3->isChecked());
}

TEST_F(EntryDialogTest, RequiredFields)
{
    TForm6 d;
    d.edt1->clear();
    // A cleared required field is reported as Information.
    d.btn1Click();
    EXPECT_EQ(script.lastText(), u"必填项请您填写完整！"_s);
    EXPECT_EQ(script.shown().back().kind, dialogs::Kind::Information);

    d.rb2->setChecked(true); // no subordinate picked yet
    EXPECT_EQ(d.cbb1->currentText(), QString());
    d.edt1->setText(u"a"_s);
    d.edt2->setText(u"b"_s);
    script.clear();
    // The empty agency combo counts as missing, even with edt1 and edt2 filled.
    d.btn1Click();
    EXPECT_EQ(script.lastText(), u"必填项请您填写完整！"_s);

    // Picking a subordinate loads its stored head and phone. Below, a year made only of blanks
    // counts as missing.
    d.cbb1->setCurrentText(u"河北省石家庄市公安局"_s);
    EXPECT_EQ(d.edt1->text(), u"王五"_s);
    EXPECT_EQ(d.edt3->text(), u"0311-2"_s);
    d.cbb3->setCurrentText(u"  "_s);
    script.clear();
    d.btn1Click();
    EXPECT_EQ(script.lastText(), u"必填项请您填写完整！"_s);

    d.rb1->setChecked(true); // back to the own agency's values
    EXPECT_EQ(d.cbb1->currentText(), own().record.username);
    EXPECT_EQ(d.edt1->text(), u"张三"_s);
}

TEST_F(EntryDialogTest, AcceptStoresContactsAndOpensTheEntryWindowOfTheKind)
{
    TForm6 d;
    // The global Form6 points at this dialog while it opens the entry window, and is cleared
    // afterwards.
    Form6 = &d;
    d.rb2->setChecked(true);
    d.cbb1->setCurrentText(u"河北省石家庄市公安局"_s);
    d.edt1->setText(u" 新负责人 "_s);
    d.edt3->clear();
    d.rb4->setChecked(true);
    d.cbb3->setCurrentText(u" 2012"_s);
    QString opened;
    QString year;
    QString agency;
    // Read what the entry window took from the dialog, then close it.
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            // This runs in the entry window's modal loop. It reads the year and agency the window
            // took, then closes the window so btn1Click returns.
            if (QWidget* w = QApplication::activeModalWidget()) {
                opened = w->objectName();
                if (Form7) {
                    year = Form7->edt2->text();
                    agency = Form7->edt3->text();
                }
                w->close();
            }
        },
        Qt::QueuedConnection);
    d.btn1Click();
    Form6 = nullptr;
    EXPECT_EQ(opened, u"Form7"_s);
    EXPECT_EQ(year, u"2012"_s);
    EXPECT_EQ(agency, u"河北省石家庄市公安局"_s);
    EXPECT_EQ(Form7, nullptr);
    EXPECT_EQ(currentEntryAgencyKind(), EntryAgencyKind::Subordinate);
    // The head is stored trimmed and the cleared phone as empty, and the dialog ends accepted.
    EXPECT_EQ(subordinate().record.head, u"新负责人"_s);
    EXPECT_EQ(subordinate().record.phone, QString());
    EXPECT_EQ(d.result(), QDialog::Accepted);
}

TEST_F(EntryWindowTest, WithoutItsAgencyRecordNothingCanBeWritten)
{
    // Without the subordinate's stored record, the window shows an error and disables both saving
    // and generation.
    db::run(u"delete from lowers"_s);
    ReportEntryWindow w(litigationKind(), u"2010"_s, u"河北省石家庄市公安局"_s, EntryAgencyKind::Subordinate);
    EXPECT_EQ(script.shown().back().kind, dialogs::Kind::Error);
    EXPECT_FALSE(w.btn1->isEnabled());
    EXPECT_FALSE(w.btn2->isEnabled());
}

// A year that is no year, or a contact with a control character, is told
// before anything is stored and no entry window opens.
TEST_F(EntryDialogTest, RefusedYearOrContactStoresNothingAndOpensNothing)
{
    const struct {
        QString year;
        QString phone;
        QString message;
    } cases[] = {
        {u"abc"_s, u"0311-1"_s, u"报表年度必须是四位数字的年份（如 2010），请重新选择或输入！"_s},
        {u"10"_s, u"0311-1"_s, u"报表年度必须是四位数字的年份（如 2010），请重新选择或输入！"_s},
        {u"2010"_s, u"0311\u2028-1"_s,
         u"电话含有控制字符或不可见字符（如换行、制表符、零宽空格或文字方向控制符），请删除后再保存。"_s},
    };
    for (const auto& c : cases) {
        script.clear();
        TForm6 d;
        // The phone edit takes at most 40 characters.
        EXPECT_EQ(longestTypedLength(d.edt3), 40);
        d.edt1->setText(u"新负责人"_s);
        d.edt3->setText(c.phone);
        // abc and the unfinished 10 both give the year message. The phone with a line separator
        // gives the control-character message.
        d.cbb3->setCurrentText(c.year);
        d.btn1->click();
        EXPECT_EQ(script.lastText(), c.message);
        EXPECT_EQ(script.shown().back().kind, dialogs::Kind::Error);
        EXPECT_EQ(Form7, nullptr);
        EXPECT_EQ(Form8, nullptr);
        EXPECT_NE(d.result(), QDialog::Accepted);
        // Each refusal leaves Form7 and Form8 null and the own agency's stored head unchanged.
        EXPECT_EQ(own().record.head, u"张三"_s);
    }
}

} // namespace
