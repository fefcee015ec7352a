/*
 * Widget tests of the registration window TForm4, plus one case against the modification window
 * TForm3. They run against a registry database fixture with scripted dialogs that record each
 * message instead of showing it. Each test drives the combos through choose or setEditText and
 * clicks the save buttons. It then checks the combo contents, the recorded dialogs, the userright
 * and lowers row counts, login outcomes and the password file.
 */
#include "database/database.h"
#include "registry/modification_window.h"
#include "registry/own_agency_login.h"
#include "registry/registration_window.h"
#include "registry/vocabularies.h"
#include "support/combo_choice.h"
#include "support/region_fixture.h"
#include "testing/typing.h"
#include "widgets/dialogs.h"

#include <QFileInfo>
#include <QLabel>
#include <QTabWidget>
#include <gtest/gtest.h>

using namespace casemoor;
using casemoor::testing::longestTypedLength;

namespace {

// Item texts in index order, so that whole combo lists can be compared.
QStringList itemsOf(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// Every text the window shows besides its caption: the headings, then tab
// by tab its caption, labels, notes and buttons.
QStringList shownTexts(const OwnAgencyWindow& window)
{
    // Collects label texts before button texts and skips anything inside `skipped`, so the
    // window's own headings are not counted a second time under each tab.
    const auto textsOf = [](const QWidget* parent, const QWidget* skipped) {
        QStringList texts;
        for (const QLabel* label : parent->findChildren<QLabel*>())
            if (!skipped || !skipped->isAncestorOf(label))
                texts << label->text();
        for (const QPushButton* button : parent->findChildren<QPushButton*>())
            if (!skipped || !skipped->isAncestorOf(button))
                texts << button->text();
        return texts;
    };
    // Window-level texts come first with the tab widget left out, then each tab's caption followed
    // by its contents.
    QStringList texts = textsOf(&window, window.pgc1);
    for (int i = 0; i < window.pgc1->count(); ++i)
        texts << window.pgc1->tabText(i) << textsOf(window.pgc1->widget(i), nullptr);
    return texts;
}

} // namespace

// Members are constructed in declaration order, the database and the dialog script before the
// form, and are destroyed in reverse.
class Registration : public ::testing::Test {
protected:
    RegistryDatabase database;
    dialogs::ScriptedDialogs script;
    TForm4 form;
};

TEST_F(Registration, OpensOnTheGovernmentTabWithProvinces)
{
    // ts2, the government tab, is current. Both province combos hold kPleaseChoose followed by the
    // fixture's provinces, and the ministry combo starts unchosen with its 75 items.
    EXPECT_EQ(form.pgc1->currentWidget(), form.ts2);
    EXPECT_EQ(itemsOf(form.cbb3), QStringList({kPleaseChoose, "河北省", "北京市"}));
    EXPECT_EQ(itemsOf(form.cbb6), itemsOf(form.cbb3));
    EXPECT_EQ(form.cbb2->currentText(), kPleaseChoose);
    EXPECT_EQ(form.cbb2->count(), 75);
    EXPECT_EQ(form.edt8->objectName(), QStringLiteral("edt8"));
    EXPECT_EQ(form.edt11->objectName(), QStringLiteral("edt11"));
}

// Each level lists kPleaseChoose, its children and kCustom. A custom or unchosen city leaves only
// the two sentinels below it, and choosing kCustom shows the matching edit box: edt1 for the city,
// edt5 for the county.
TEST_F(Registration, CascadeFillsLevelByLevel)
{
    choose(form.cbb3, QStringLiteral("河北省"));
    EXPECT_EQ(itemsOf(form.cbb4), QStringList({kPleaseChoose, "石家庄市", "唐山市", kCustom}));
    // Choosing a province does not preselect any city.
    EXPECT_EQ(form.cbb4->currentText(), QString());
    choose(form.cbb4, QStringLiteral("石家庄市"));
    EXPECT_EQ(itemsOf(form.cbb5), QStringList({kPleaseChoose, "长安区", "桥西区", "正定县", kCustom}));
    choose(form.cbb4, kCustom);
    EXPECT_EQ(itemsOf(form.cbb5), QStringList({kPleaseChoose, kCustom}));
    EXPECT_FALSE(form.edt1->isHidden());
    choose(form.cbb4, kPleaseChoose);
    EXPECT_TRUE(form.edt1->isHidden());
    EXPECT_EQ(itemsOf(form.cbb5), QStringList({kPleaseChoose, kCustom}));
    choose(form.cbb5, kCustom);
    EXPECT_FALSE(form.edt5->isHidden());
    // A new province empties city and county.
    choose(form.cbb3, QStringLiteral("北京市"));
    EXPECT_EQ(itemsOf(form.cbb4), QStringList({kPleaseChoose, "东城区", kCustom}));
    // The county combo is left empty, not refilled with sentinels, until a city is chosen.
    EXPECT_EQ(form.cbb5->count(), 0);
    EXPECT_TRUE(form.edt5->isHidden());
}

// A typed city that is not in the list behaves like a custom one, so the county combo gets only
// the sentinels.
TEST_F(Registration, UnknownNamesOfferOnlyTheSentinels)
{
    choose(form.cbb3, QStringLiteral("河北省"));
    form.cbb4->setEditText(QStringLiteral("无此市"));
    EXPECT_EQ(itemsOf(form.cbb5), QStringList({kPleaseChoose, kCustom}));
    choose(form.cbb3, kPleaseChoose);
    EXPECT_EQ(itemsOf(form.cbb4), QStringList({kPleaseChoose, kCustom}));
}

// Mismatched passwords fail validation: a confirmation dialog shows the fixed message and no row
// is written to either table.
TEST_F(Registration, FailedValidationWritesNothing)
{
    choose(form.pgc1->currentWidget() == form.ts2 ? form.cbb3 : form.cbb6, QStringLiteral("河北省"));
    form.edt8->setText(QStringLiteral("admin"));
    form.edt9->setText(QStringLiteral("pw"));
    form.edt10->setText(QStringLiteral("other"));
    form.btn2Click();
    EXPECT_EQ(script.lastText(), QStringLiteral("必填项必须填写，2次密码输入要保持一致！"));
    EXPECT_EQ(script.shown().back().kind, dialogs::Kind::Confirmation);
    EXPECT_EQ(countRows(QStringLiteral("userright")), 0);
    EXPECT_EQ(countRows(QStringLiteral("lowers")), 0);
    // The repeat field shows five asterisks for the five letters of "other", so it is in password
    // echo mode.
    EXPECT_EQ(form.edt10->displayText(), QStringLiteral("*****"));
}

// The login name and password are trimmed before they are stored: " admin " logs in as "admin",
// and typing " Pw " at login is refused. The fixture's 河北省 has two cities, 石家庄市 and 唐山市, so two
// lowers rows are seeded, and no dialog is shown.
TEST_F(Registration, ProvinceGovernmentRegistersAndLogsIn)
{
    choose(form.cbb3, QStringLiteral("河北省"));
    choose(form.cbb9, QStringLiteral("人民政府法制办公室"));
    form.edt8->setText(QStringLiteral(" admin "));
    form.edt9->setText(QStringLiteral(" Pw "));
    form.edt10->setText(QStringLiteral("Pw"));
    form.btn2->click();
    EXPECT_TRUE(script.shown().empty()) << script.lastText().toStdString();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(countRows(QStringLiteral("lowers")), 2);
    EXPECT_EQ(checkLogin(QStringLiteral("admin"), QStringLiteral("Pw")), LoginOutcome::Accepted);
    EXPECT_EQ(checkLogin(QStringLiteral("admin"), QStringLiteral(" Pw ")), LoginOutcome::Refused);
    EXPECT_EQ(currentAgencyLine(), QStringLiteral("河北省人民政府法制办公室"));
    EXPECT_NE(db::selectValue(QStringLiteral("select password from userright")).toString(), QStringLiteral("Pw"));
    // Written beside the program, which the test places in its scratch folder.
    EXPECT_TRUE(QFileInfo::exists(database.folder() + QStringLiteral("/password.txt")));
}

// A login name or password that "password.txt" cannot hold in GBK is refused
// before anything is stored, and the message never shows it.
TEST_F(Registration, TextOutsideGbkStoresNothingAndIsNotShown)
{
    const QString odd = QStringLiteral("\U0001F600");
    struct Case {
        QString login;
        QString password;
        QString field;
    } cases[] = {
        {QStringLiteral("admin"), QStringLiteral("secret") + odd, QStringLiteral("密码")},
        {QStringLiteral("admin") + odd, QStringLiteral("secret"), QStringLiteral("登录名")},
    };
    choose(form.cbb3, QStringLiteral("河北省"));
    choose(form.cbb9, QStringLiteral("人民政府法制办公室"));
    for (const Case& c : cases) {
        // The script is cleared on every pass, so the size check counts only the dialogs from this
        // click.
        script.clear();
        form.edt8->setText(c.login);
        form.edt9->setText(c.password);
        form.edt10->setText(c.password);
        form.btn2->click();
        EXPECT_NE(form.result(), QDialog::Accepted);
        EXPECT_EQ(countRows(QStringLiteral("userright")), 0);
        EXPECT_EQ(countRows(QStringLiteral("lowers")), 0);
        ASSERT_EQ(script.shown().size(), 1u);
        EXPECT_EQ(script.shown().front().kind, dialogs::Kind::Error);
        const QString text = script.lastText();
        EXPECT_TRUE(text.contains(c.field)) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("secret")) || text.contains(odd)) << text.toStdString();
    }
}

// A custom department kind left empty still registers. The unit is empty, the full name is just
// the joined region texts, the type is 部门 and unitscode is NULL, and no subordinates are seeded,
// since departments seed nothing.
TEST_F(Registration, DepartmentWithEmptyCustomKind)
{
    form.pgc1->setCurrentWidget(form.ts3);
    choose(form.cbb6, QStringLiteral("河北省"));
    choose(form.cbb7, QStringLiteral("石家庄市"));
    choose(form.cbb1, kCustom);
    EXPECT_FALSE(form.edt12->isHidden());
    form.edt15->setText(QStringLiteral("a"));
    form.edt16->setText(QStringLiteral("b"));
    form.edt17->setText(QStringLiteral("b"));
    form.btn5Click();
    const auto own = db::selectFirst(QStringLiteral("select * from userright"));
    ASSERT_TRUE(own);
    EXPECT_EQ(own->value(QStringLiteral("units")).toString(), QString());
    EXPECT_EQ(own->value(QStringLiteral("username")).toString(), QStringLiteral("河北省石家庄市"));
    EXPECT_EQ(own->value(QStringLiteral("usertype")).toString(), QStringLiteral("部门"));
    EXPECT_TRUE(own->value(QStringLiteral("unitscode")).isNull());
    EXPECT_EQ(countRows(QStringLiteral("lowers")), 0);
}

// reject(), which Esc triggers in a QDialog, leaves the window open, and close() returns false.
TEST_F(Registration, EscapeDoesNotCloseTheWindow)
{
    form.show();
    form.reject();
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.close());
}

// A soft line break pasted into the login name, or a name past its limit,
// is refused like text outside GBK: named, and nothing stored.
TEST_F(Registration, ControlCharactersAndOverLongNamesStoreNothing)
{
    // The typing limits are 32 for the login name, 64 for the password and 71 for name and region
    // texts.
    EXPECT_EQ(longestTypedLength(form.edt8), 32);
    EXPECT_EQ(longestTypedLength(form.edt9), 64);
    EXPECT_EQ(longestTypedLength(form.cbb9->lineEdit()), 71);
    EXPECT_EQ(longestTypedLength(form.cbb4->lineEdit()), 71);
    EXPECT_EQ(longestTypedLength(form.edt5), 71);
    EXPECT_EQ(longestTypedLength(form.edt11), 71);
    choose(form.cbb3, QStringLiteral("河北省"));
    choose(form.cbb9, QStringLiteral("人民政府法制办公室"));
    // 0x0B is a vertical tab, a control character. The save is refused with an error naming the
    // login name, and neither table nor password.txt is written.
    form.edt8->setText(QStringLiteral("ad") + QChar(0x0B) + QStringLiteral("min"));
    form.edt9->setText(QStringLiteral("pw"));
    form.edt10->setText(QStringLiteral("pw"));
    form.btn2->click();
    EXPECT_NE(form.result(), QDialog::Accepted);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown().front().kind, dialogs::Kind::Error);
    EXPECT_EQ(
        script.lastText(),
        QStringLiteral("登录名含有控制字符或不可见字符（如换行、制表符、零宽空格或文字方向控制符），请删除后再保存。"));
    EXPECT_EQ(countRows(QStringLiteral("userright")), 0);
    EXPECT_EQ(countRows(QStringLiteral("lowers")), 0);
    EXPECT_FALSE(QFileInfo::exists(database.folder() + QStringLiteral("/password.txt")));
}

// The window asks for a title bar and no button on it; the close request the
// window manager may still send is refused like Esc.
TEST_F(Registration, TitleBarHasNoButtons)
{
    // CustomizeWindowHint together with WindowTitleHint lets the title bar appear without the
    // default buttons, and each button hint must be absent.
    const Qt::WindowFlags flags = form.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowTitleHint);
    EXPECT_TRUE(flags & Qt::CustomizeWindowHint);
    for (const Qt::WindowType button :
         {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
          Qt::WindowSystemMenuHint, Qt::WindowContextHelpButtonHint})
        EXPECT_FALSE(flags & button) << button;
    EXPECT_EQ(form.windowTitle(), QStringLiteral("注册机关信息"));
}

// The modification window shows the registration's headings, labels and
// notes; only the note beside the department kind differs.
TEST_F(Registration, ModificationShowsTheRegistrationTextsButOneNote)
{
    // Compares every shown text of both windows in order, after swapping in the one note that
    // differs. The first two texts are the shared headings, and the modification title ends with a
    // space.
    TForm3 modification;
    QStringList expected = shownTexts(form);
    const int note = expected.indexOf(QStringLiteral("（注：如机关不存在选自定义填写需要的名称）"));
    ASSERT_GE(note, 0);
    expected[note] = QStringLiteral("（注：如机关不存在选自定义填写需要的单位）");
    EXPECT_EQ(shownTexts(modification).join(u'\n').toStdString(), expected.join(u'\n').toStdString());
    EXPECT_EQ(expected.mid(0, 2),
              QStringList({QStringLiteral("注册机关信息"), QStringLiteral("（注：选择相应的机关类型进行录入）")}));
    EXPECT_EQ(modification.windowTitle(), QStringLiteral("修改本机关注册用户信息 "));
}
