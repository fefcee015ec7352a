/*
 * Lays out the government and department tabs shared by the add and edit windows. Each tab has its
 * region choosers, a name chooser and head, filler and phone edits, plus a save button and a
 * cancel button. Derived windows supply both saves: they read a tab with governmentForm or
 * departmentForm, which substitute the choosers and write the results back so the saved texts are
 * the ones shown. They then pass the result to reportSave for its message.
 */
#include "registry/subordinate_window.h"

#include "platform/dialogs.h"
#include "platform/form_layout.h"
#include "platform/handler_guard.h"
#include "platform/text_field_limits.h"
#include "registry/vocabularies.h"

#include <QVBoxLayout>

namespace casemoor {

namespace {

void addPeopleRows(QGridLayout* grid, QLineEdit* head, QLineEdit* filler, QLineEdit* phone)
{
    // The length limits are set on the three edits before they are placed in the grid.
    limitTextFields({{head, TextField::Head}, {filler, TextField::Filler}, {phone, TextField::Phone}});
    addFieldRow(grid, QStringLiteral("机关负责人："), false, head);
    addFieldRow(grid, QStringLiteral("填表人："), false, filler);
    addFieldRow(grid, QStringLiteral("电话："), false, phone);
}

} // namespace

SubordinateWindow::SubordinateWindow(const QString& caption, const QString& title, const QString& nameNote,
                                     QWidget* parent)
    : AgencyTabsWindow(false, parent)
{
    setWindowTitle(caption);
    resize(760, 480);
    auto* layout = new QVBoxLayout(this);
    lblTitle = titleLabel(this, "lblTitle", title);
    layout->addWidget(lblTitle);
    layout->addWidget(pgc1);

    edt8 = namedEdit(ts2, "edt8");
    edt9 = namedEdit(ts2, "edt9");
    edt10 = namedEdit(ts2, "edt10");
    auto* government = governmentGrid(false);
    // The government name chooser has no custom edit. The department name chooser below uses edt12
    // for its custom text.
    addFieldRow(government, QStringLiteral("机关名称："), true, cbb9, nullptr, nameNote);
    addPeopleRows(government, edt8, edt9, edt10);
    finishPage(ts2, kSubordinateAccuracyNote, btn2, btn4);
    pgc1->addTab(ts2, QStringLiteral("下级政府  "));

    edt15 = namedEdit(ts3, "edt15");
    edt16 = namedEdit(ts3, "edt16");
    edt17 = namedEdit(ts3, "edt17");
    auto* department = departmentGrid(false);
    addFieldRow(department, QStringLiteral("机关名称："), true, cbb1, edt12,
                QStringLiteral("（注：如机关不存在选自定义填写需要的地区）"));
    addPeopleRows(department, edt15, edt16, edt17);
    finishPage(ts3, kSubordinateAccuracyNote, btn5, btn6);
    pgc1->addTab(ts3, QStringLiteral("政府部门  "));

    onEvent(btn2, &QPushButton::clicked, this, &SubordinateWindow::btn2Click);
    onEvent(btn5, &QPushButton::clicked, this, &SubordinateWindow::btn5Click);
    onEvent(btn4, &QPushButton::clicked, this, &SubordinateWindow::btn4Click);
    onEvent(btn6, &QPushButton::clicked, this, &SubordinateWindow::btn6Click);
}

void SubordinateWindow::btn4Click()
{
    // Both cancel buttons only reject, so nothing is read or saved.
    reject();
}

void SubordinateWindow::btn6Click()
{
    reject();
}

SubordinateForm SubordinateWindow::governmentForm()
{
    // The region substitution runs while the form is built. The name is taken as shown, since this
    // chooser has no custom edit to substitute from.
    return {AgencyKind::Government, governmentRegions().substitute(), cbb9->currentText(), edt8->text(), edt9->text(),
            edt10->text()};
}

SubordinateForm SubordinateWindow::departmentForm()
{
    // A custom choice becomes edt12's text and is written back into the chooser, so the shown name
    // matches the saved one.
    const QString name = substituteChoice(cbb1->currentText(), edt12->text());
    setChooserText(cbb1, name);
    return {AgencyKind::Department, departmentRegions().substitute(), name, edt15->text(), edt16->text(),
            edt17->text()};
}

bool SubordinateWindow::reportSave(SubordinateSaveResult result)
{
    switch (result) {
    case SubordinateSaveResult::Saved:
        return true;
    case SubordinateSaveResult::MissingRequired:
        dialogs::showMessage(kRequiredMessage);
        return false;
    case SubordinateSaveResult::AlreadyExists:
        dialogs::showMessage(QStringLiteral("该单位已经存在！"));
        return false;
    }
    // This is reached only for a value outside the three listed results, and it counts as not
    // saved.
    return false;
}

void SubordinateWindow::fillRegionLists()
{
    // Both tabs are refilled from the province level down, each for the texts its choosers show
    // now.
    governmentRegions().fillForShownTexts();
    departmentRegions().fillForShownTexts();
}

} // namespace casemoor
