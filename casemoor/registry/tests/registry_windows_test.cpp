/*
 * Drives the registry's Qt windows against a fresh RegistryDatabase, with ScriptedDialogs
 * recording every message box and answering confirmations, so tests can assert on the texts shown.
 * The RegistryWindows fixture builds the registry list before each test and publishes it as the
 * global Form9. The windows opened inside a test are then checked against that list's grid, which
 * holds their new rows after a save. Helpers store the own agency directly through saveOwnAgency
 * before a window is constructed, since the add and modification windows show the stored region
 * and names as soon as they open. Each test fills widgets, clicks buttons and compares grid rows,
 * stored records, dialog texts and login outcomes.
 */
#include "database/database.h"
#include "registry/add_subordinate_window.h"
#include "registry/department_order_window.h"
#include "registry/edit_subordinate_window.h"
#include "registry/modification_window.h"
#include "registry/own_agency.h"
#include "registry/own_agency_login.h"
#include "registry/registry_list_window.h"
#include "registry/subordinate_rules.h"
#include "registry/subordinates.h"
#include "registry/vocabularies.h"
#include "support/combo_choice.h"
#include "support/region_fixture.h"
#include "testing/fitted_list.h"
#include "widgets/dialogs.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

using namespace casemoor;
using casemoor::testing::expectFittedList;
using casemoor::testing::showsWhole;

namespace {

// Collects column 0 of every grid row, top to bottom, so tests compare both the names and the
// list's order. Every row must have an item in column 0.
QStringList gridNames(const TForm9& form)
{
    QStringList names;
    for (int r = 0; r < form.dbgrd1->rowCount(); ++r)
        names << form.dbgrd1->item(r, 0)->text();
    return names;
}

// Stores a Hebei government at city level with login "admin" and password "pw". Region lists are
// empty, and the registry stays empty afterwards, which the later grid checks rely on.
void registerOwnGovernment(const QString& city)
{
    OwnAgencyInput in;
    in.kind = AgencyKind::Government;
    // Province, city, county: the empty county puts the own agency at city level, so the add
    // window offers that city's counties.
    in.region = {QStringLiteral("河北省"), city, QString()};
    in.name = QStringLiteral("人民政府法制局");
    in.loginName = QStringLiteral("admin");
    in.password = in.passwordAgain = QStringLiteral("pw");
    // The Modification purpose on an empty database still leaves an own agency row, which the
    // windows read when they open.
    saveOwnAgency(OwnAgencyPurpose::Modification, in, {});
}

// 审计署 with login "a" and password "a".
void registerOwnMinistry()
{
    OwnAgencyInput in;
    in.kind = AgencyKind::Ministry;
    in.name = QStringLiteral("审计署");
    in.loginName = in.password = in.passwordAgain = QStringLiteral("a");
    saveOwnAgency(OwnAgencyPurpose::Registration, in, {});
}

} // namespace

// The registry list open as the global Form9, as the menu leaves it.
class RegistryWindows : public ::testing::Test {
protected:
    // Runs before each test, after database and script are built, so windows created in the test
    // find the list in Form9.
    void SetUp() override
    {
        registry = std::make_unique<TForm9>();
        Form9 = registry.get();
    }
    // The global is cleared before the window is destroyed, so it never points at a freed form.
    void TearDown() override
    {
        Form9 = nullptr;
        registry.reset();
    }
    // Declared before the window so it outlives it; TearDown resets the window explicitly first.
    RegistryDatabase database;
    // Records each dialog as kind and text for shown() and lastText(), and supplies the yes or no
    // set by answer().
    dialogs::ScriptedDialogs script;
    std::unique_ptr<TForm9> registry;
};

TEST_F(RegistryWindows, AddWindowStartsAtTheOwnRegionAndAddsAGovernment)
{
    registerOwnGovernment(QStringLiteral("石家庄市"));
    TForm5 add;
    EXPECT_EQ(add.cbb3->currentText(), QStringLiteral("河北省"));
    EXPECT_EQ(add.cbb4->currentText(), QStringLiteral("石家庄市"));
    // The count shows the own region narrowing the lists: only the own city's counties are
    // offered.
    EXPECT_EQ(add.cbb11->count(), 5); // 请选择, three counties, 自定义
    // A custom county with a typed name: the stored code becomes 999999 and expand4 keeps the
    // typed text, as checked below.
    choose(add.cbb5, kCustom);
    add.edt5->setText(QStringLiteral("新区"));
    choose(add.cbb9, QStringLiteral("人民政府法制办公室"));
    add.edt10->setText(QStringLiteral("0311"));
    // click() goes through the button's signal, so its connection is exercised as well as the
    // handler.
    add.btn2->click();
    EXPECT_EQ(add.result(), QDialog::Accepted);
    // The full name joins province, city, the typed county and the office name.
    EXPECT_EQ(gridNames(*registry), QStringList({"河北省石家庄市新区人民政府法制办公室"}));
    const auto row = readSubordinate(*registry->currentId());
    EXPECT_EQ(row->expand3.toInt(), 999999);
    EXPECT_EQ(row->expand4, QStringLiteral("新区"));
    EXPECT_EQ(row->phone, QStringLiteral("0311"));

    // Same input in a second window must be refused as a duplicate of the saved full name.
    TForm5 again;
    choose(again.cbb5, kCustom);
    again.edt5->setText(QStringLiteral("新区"));
    choose(again.cbb9, QStringLiteral("人民政府法制办公室"));
    again.btn2Click();
    EXPECT_EQ(script.lastText(), QStringLiteral("该单位已经存在！"));
    // After the refusal the custom county is still chosen, so the user's input is kept for
    // correction.
    EXPECT_EQ(again.cbb5->currentText(), QStringLiteral("新区"));
}

// Every value shows whole and no width is left unused.
TEST_F(RegistryWindows, ColumnsShowTheirValuesAndFillTheGrid)
{
    Subordinate row;
    row.username = QStringLiteral("河北省石家庄市长安区人民政府法制办公室");
    row.usertype = QStringLiteral("政府");
    row.expand = QStringLiteral("张三");
    row.phone = QStringLiteral("0311-86000000-1234");
    // Written straight to the table, so requery() is needed before the grid shows it.
    insertSubordinate(row);
    registry->requery();
    registry->show();
    // Showing the window and processing events lets the layout settle, so column widths are final
    // before they are measured.
    QApplication::processEvents();
    const QTableWidget* grid = registry->dbgrd1;
    // Column 0 is left out here; each other column must be strictly wider than its text's advance
    // in the grid's font.
    for (int c = 1; c < grid->columnCount(); ++c) {
        const QString text = grid->item(0, c)->text();
        EXPECT_GT(grid->columnWidth(c), grid->fontMetrics().horizontalAdvance(text)) << text.toStdString();
    }
    const int last = grid->columnCount() - 1;
    // The last column's right edge must meet the viewport within 2 pixels, so the columns fill the
    // grid with no gap.
    EXPECT_NEAR(grid->columnViewportPosition(last) + grid->columnWidth(last), grid->viewport()->width(), 2);
}

// The name takes what it needs first, the head, filler and telephone share
// what is left, and a cut cell shows its whole text under the pointer: at the
// window's own width, at the smallest screen's and beyond.
TEST_F(RegistryWindows, ColumnsGiveTheirRoomToTheText)
{
    // 45 copies of one character, long enough to force the name column past the window's own
    // width.
    const QString longName = QString(45, QChar(0x653F));
    const QString name = QStringLiteral("河北省石家庄市长安区人民政府法制办公室");
    const struct {
        const char* what;
        QString name;
        QString head;
        QString filler;
        QString phone;
        int nameWholeFrom; // the narrowest width showing the name whole
    } cases[] = {
        {"a 45-character name", longName, QStringLiteral("张三"), QStringLiteral("李四"),
         QStringLiteral("0311-86000000"), 1020},
        {"a head of 45 characters", name, QString(45, QChar(0x5F20)), QStringLiteral("李四"),
         QStringLiteral("0311-86000000"), 820},
        {"head, filler and telephone at their limits", name, QString(40, QChar(0x5F20)), QString(40, QChar(0x674E)),
         QString(40, u'8'), 820},
        {"everything long", longName, QString(40, QChar(0x5F20)), QString(40, QChar(0x674E)), QString(40, u'8'), 1020},
    };
    // Every case runs at three window widths; with nameWholeFrom 1020, a 45-character name is
    // checked whole only at 1020 and 1280.
    for (const auto& c : cases) {
        for (const int width : {820, 1020, 1280}) {
            SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(width));
            // Rows are cleared on each pass so the grid holds exactly the two rows inserted below.
            db::run(QStringLiteral("delete from lowers"));
            Subordinate row;
            row.username = c.name;
            row.usertype = QStringLiteral("政府");
            row.expand = c.head;
            row.expand1 = c.filler;
            row.phone = c.phone;
            insertSubordinate(row);
            // A second, short row with empty fields, so the fit is checked with more than one row
            // and with empty cells.
            row.username = QStringLiteral("部门九");
            row.expand = row.expand1 = row.phone = QString();
            insertSubordinate(row);
            // Resized before requery and show, so the columns are laid out at this width.
            registry->resize(width, 520);
            registry->requery();
            registry->show();
            QApplication::processEvents();
            expectFittedList(*registry->dbgrd1);
            // Below this width the name may be cut, so only the general fit is checked.
            if (width >= c.nameWholeFrom) {
                EXPECT_TRUE(showsWhole(*registry->dbgrd1, 0, c.name));
            }
        }
    }
}

TEST_F(RegistryWindows, InitialisationTabMovesAndAddsDepartments)
{
    TForm5 add;
    // With nothing chosen, the initialisation is refused with the required-field message.
    add.btn7Click();
    EXPECT_EQ(script.lastText(), QStringLiteral("必填项必须填写！"));
    add.listbox1->item(4)->setSelected(true); // 公安厅
    add.listbox1->item(6)->setSelected(true); // 民政厅
    // The two selected entries move to the chosen list: 2 there, 71 left, so the available list
    // started with 73.
    add.btn1Click();
    EXPECT_EQ(add.listbox2->count(), 2);
    EXPECT_EQ(add.listbox1->count(), 71);
    // Imports the chosen entries; the grid then lists them in the order chosen.
    add.btn7Click();
    EXPECT_EQ(script.lastText(), QStringLiteral("导入成功！"));
    EXPECT_EQ(gridNames(*registry), QStringList({"公安厅", "民政厅"}));
}

TEST_F(RegistryWindows, EditWindowChangesTheCurrentRow)
{
    // Hebei province-level departments, given codes 0 and 1 in list order.
    initialiseDepartments({QStringLiteral("河北省"), {}, {}}, {QStringLiteral("公安厅"), QStringLiteral("民政厅")});
    registry->requery();
    // The edit window opens on the current row, here the second one.
    registry->dbgrd1->selectRow(1);
    TForm14 edit;
    // For a department the ts2 tab stays hidden.
    EXPECT_FALSE(edit.pgc1->isTabVisible(edit.pgc1->indexOf(edit.ts2)));
    EXPECT_EQ(edit.cbb6->currentText(), QStringLiteral("河北省"));
    EXPECT_EQ(edit.cbb1->currentText(), QStringLiteral("民政厅"));
    edit.edt17->setText(QStringLiteral("123"));
    edit.btn5Click();
    // On failure the last dialog text is printed to explain the refusal.
    EXPECT_EQ(edit.result(), QDialog::Accepted) << script.lastText().toStdString();
    const auto row = readSubordinate(*registry->currentId());
    EXPECT_EQ(row->username, QStringLiteral("河北省民政厅"));
    EXPECT_EQ(row->phone, QStringLiteral("123"));
    // The department keeps its code 1 after the edit.
    EXPECT_EQ(row->expand3.toInt(), 1);
}

TEST_F(RegistryWindows, EmptyRegistryDeleteAndEditDoNothing)
{
    // With no rows, delete and edit show no dialog at all.
    registry->btn2Click();
    registry->btn3Click();
    EXPECT_TRUE(script.shown().empty());
    TForm14 edit;
    // With no current row both tabs are offered.
    EXPECT_TRUE(edit.pgc1->isTabVisible(0));
    EXPECT_TRUE(edit.pgc1->isTabVisible(1));
    choose(edit.cbb1, QStringLiteral("公安局"));
    // Saving without a current row writes nothing.
    edit.btn5Click();
    EXPECT_EQ(countRows(QStringLiteral("lowers")), 0);
}

TEST_F(RegistryWindows, DeleteAsksFirst)
{
    initialiseDepartments({}, {QStringLiteral("公安厅")});
    registry->requery();
    // A "no" to the confirmation keeps the row.
    script.answer(false);
    registry->btn2Click();
    EXPECT_EQ(countRows(QStringLiteral("lowers")), 1);
    script.answer(true);
    // A "yes" deletes the row and refreshes the grid to empty.
    registry->btn2Click();
    EXPECT_EQ(script.lastText(), QStringLiteral("您确定要删除选中的这条数据信息吗？"));
    EXPECT_EQ(countRows(QStringLiteral("lowers")), 0);
    EXPECT_EQ(registry->dbgrd1->rowCount(), 0);
}

TEST_F(RegistryWindows, OrderingByDragStoresPositions)
{
    // Three departments, in the order a, b, c.
    initialiseDepartments({}, {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    TForm24 order;
    order.show();
    // Centre of a row's rectangle in the list's own coordinates, where the drag handlers expect
    // points.
    auto centre = [&](int row) { return order.listbox1->visualItemRect(order.listbox1->item(row)).center(); };
    order.listbox1MouseDown(centre(0));
    // Dropping a row on itself leaves the order unchanged.
    order.listbox1DragDrop(centre(0));
    EXPECT_EQ(order.entries().front().units, QStringLiteral("a"));
    // The source picked by the earlier mouse-down still applies; 200 pixels below the last row is
    // past every item, so a moves to the end.
    order.listbox1DragDrop(QPoint(centre(2).x(), centre(2).y() + 200));
    EXPECT_EQ(order.listbox1->item(2)->text(), QStringLiteral("a"));
    // Drags are accepted only from the list itself, not from the registry grid.
    EXPECT_TRUE(order.listbox1DragOver(order.listbox1));
    EXPECT_FALSE(order.listbox1DragOver(registry->dbgrd1));
    // Storing the order updates the registry grid to b, c, a.
    order.btn1Click();
    EXPECT_EQ(script.lastText(), QStringLiteral("排序成功！"));
    EXPECT_EQ(gridNames(*registry), QStringList({"b", "c", "a"}));
}

TEST_F(RegistryWindows, ModificationKeepsTierAndEarlierMinistryCode)
{
    registerOwnMinistry();
    TForm3 form;
    // A ministry is edited on ts1; ts2 stays hidden.
    EXPECT_TRUE(form.pgc1->isTabVisible(form.pgc1->indexOf(form.ts1)));
    EXPECT_FALSE(form.pgc1->isTabVisible(form.pgc1->indexOf(form.ts2)));
    EXPECT_EQ(form.cbb2->currentText(), QStringLiteral("审计署"));
    EXPECT_EQ(form.edt2->text(), QStringLiteral("a"));
    // The password field starts empty, so a new password must be typed.
    EXPECT_EQ(form.edt3->text(), QString());
    // Choosing the custom entry reveals the field for a typed name.
    choose(form.cbb2, kCustom);
    EXPECT_FALSE(form.edt8->isHidden());
    form.edt8->setText(QStringLiteral("国家审计机关"));
    // Refused while the password fields are empty.
    form.btn1Click();
    EXPECT_EQ(script.lastText(), QStringLiteral("必填项必须填写，2次密码输入要保持一致！"));
    form.edt3->setText(QStringLiteral("new"));
    form.edt4->setText(QStringLiteral("new"));
    form.btn1Click();
    EXPECT_EQ(form.result(), QDialog::Accepted);
    const auto own = readOwnAgency();
    EXPECT_EQ(own->username, QStringLiteral("国家审计机关"));
    // The name changes but the code 27 and the 国务院 tier stored before are kept, and the new
    // password logs in.
    EXPECT_EQ(own->unitscode.toInt(), 27);
    EXPECT_EQ(own->expand3, QStringLiteral("国务院"));
    EXPECT_EQ(checkLogin(QStringLiteral("a"), QStringLiteral("new")), LoginOutcome::Accepted);
}

// A change "password.txt" cannot hold is refused before the row changes, so
// the old login keeps working; the message never shows the password.
TEST_F(RegistryWindows, ModificationOutsideGbkKeepsTheOldLogin)
{
    registerOwnMinistry();
    // A supplementary-plane character, used once in the password and then in the login name.
    const QString odd = QStringLiteral("\U0001F600");
    TForm3 form;
    form.edt3->setText(QStringLiteral("secret") + odd);
    form.edt4->setText(QStringLiteral("secret") + odd);
    form.btn1Click();
    form.edt2->setText(QStringLiteral("b") + odd);
    form.edt3->setText(QStringLiteral("secret"));
    form.edt4->setText(QStringLiteral("secret"));
    form.btn1Click();
    // Both attempts are refused, and the stored login "a"/"a" still works.
    EXPECT_NE(form.result(), QDialog::Accepted);
    EXPECT_EQ(checkLogin(QStringLiteral("a"), QStringLiteral("a")), LoginOutcome::Accepted);
    // Exactly two errors, one per attempt, and neither echoes the password or the odd character.
    ASSERT_EQ(script.shown().size(), 2u);
    for (const auto& shown : script.shown()) {
        EXPECT_EQ(shown.kind, dialogs::Kind::Error);
        EXPECT_FALSE(shown.text.contains(QStringLiteral("secret")) || shown.text.contains(odd))
            << shown.text.toStdString();
    }
}

TEST_F(RegistryWindows, ModificationOfAGovernmentKeepsItsStoredRegion)
{
    // A county-level government registration, so the modification window opens with all three
    // region levels set.
    OwnAgencyInput in;
    in.kind = AgencyKind::Government;
    in.region = {QStringLiteral("河北省"), QStringLiteral("石家庄市"), QStringLiteral("长安区")};
    in.name = QStringLiteral("人民政府法制局");
    in.loginName = in.password = in.passwordAgain = QStringLiteral("a");
    saveOwnAgency(OwnAgencyPurpose::Registration, in, {});
    TForm3 form;
    EXPECT_EQ(form.cbb3->currentText(), QStringLiteral("河北省"));
    EXPECT_EQ(form.cbb4->currentText(), QStringLiteral("石家庄市"));
    EXPECT_EQ(form.cbb5->currentText(), QStringLiteral("长安区"));
    // Five entries, as in the add window: the own city's counties plus the first and last choices.
    EXPECT_EQ(form.cbb5->count(), 5);
    EXPECT_EQ(form.edt9->text(), QStringLiteral("a"));
    form.edt10->setText(QStringLiteral("b"));
    form.edt11->setText(QStringLiteral("b"));
    // btn2 saves the government tab; the stored code 130102 and tier are kept and no subordinate
    // rows are seeded.
    form.btn2Click();
    const auto own = readOwnAgency();
    EXPECT_EQ(own->unitscode.toInt(), 130102);
    EXPECT_EQ(own->expand3, QStringLiteral("非国务院"));
    EXPECT_EQ(countRows(QStringLiteral("lowers")), 0);
}

// A name stored before the limits (an older database) is shown whole, never
// cut, and saves unchanged, here with a new password. Lengthened, it is
// refused naming the field, and the row and the login stay as they were.
TEST_F(RegistryWindows, ModificationSavesAStoredNameOverTheLimitUnchanged)
{
    registerOwnGovernment(QStringLiteral("石家庄市"));
    // 72 characters, one over the 71-character limit named in the refusal below.
    const QString name = QString(72, QChar(0x5C40));
    // Written directly, bypassing the limits; username is rebuilt as province, city and name
    // joined, the way full names are made.
    db::run(QStringLiteral("update userright set units = ?, username = province || city || ?"), {name, name});
    TForm3 form;
    EXPECT_EQ(form.cbb9->currentText(), name);
    form.edt10->setText(QStringLiteral("b"));
    form.edt11->setText(QStringLiteral("b"));
    form.btn2Click();
    // The over-limit stored name saves with no dialog, and only the password changes.
    EXPECT_TRUE(script.shown().empty()) << script.lastText().toStdString();
    EXPECT_EQ(readOwnAgency()->units, name);
    EXPECT_EQ(checkLogin(QStringLiteral("admin"), QStringLiteral("b")), LoginOutcome::Accepted);

    TForm3 lengthened;
    // One character appended makes 73, which is refused.
    lengthened.cbb9->setCurrentText(name + QStringLiteral("局"));
    lengthened.edt10->setText(QStringLiteral("c"));
    lengthened.edt11->setText(QStringLiteral("c"));
    lengthened.btn2Click();
    EXPECT_NE(lengthened.result(), QDialog::Accepted);
    ASSERT_EQ(script.shown().size(), 1u);
    EXPECT_EQ(script.shown().front().kind, dialogs::Kind::Error);
    EXPECT_EQ(script.lastText(), QStringLiteral("机关名称不能超过 71 个字，请缩短后再保存。"));
    // Row and login stay as they were after the refusal.
    EXPECT_EQ(readOwnAgency()->units, name);
    EXPECT_EQ(checkLogin(QStringLiteral("admin"), QStringLiteral("b")), LoginOutcome::Accepted);
}
