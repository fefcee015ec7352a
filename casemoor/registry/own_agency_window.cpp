/*
 * Builds the three-tab own-agency window and the save steps shared by registration and
 * modification. The constructor adds the ministry tab, lays out the government and department
 * pages with their login rows, limits the text lengths and connects the buttons. Each `save*`
 * method reads one tab into an `OwnAgencyInput`. `save` then validates it and stores it, rewriting
 * the password file just before the commit. On success it writes the substituted texts back into
 * the tab's controls.
 */
#include "registry/own_agency_window.h"

#include "platform/dialogs.h"
#include "platform/form_layout.h"
#include "platform/handler_guard.h"
#include "platform/program_folder.h"
#include "platform/text_field_limits.h"
#include "registry/ministries.h"
#include "registry/password_file.h"
#include "registry/vocabularies.h"

#include <QVBoxLayout>

namespace casemoor {

namespace {

const QString kInvalidInput = QStringLiteral("必填项必须填写，2次密码输入要保持一致！");
const QString kLoginNote = QStringLiteral("（注：供填写报表登录使用）");
const QString kHeading = QStringLiteral("注册机关信息");
const QString kHeadingNote = QStringLiteral("（注：选择相应的机关类型进行录入）");
const QString kAccuracyNote = QStringLiteral("（注：请准确填写注册信息，以保证数据录入统计的准确性。）");

// Groups a tab's three login edits so that `addLoginRows` lays every tab out in the same order.
struct LoginFields {
    QLineEdit* login;
    QLineEdit* password;
    QLineEdit* passwordAgain;
};

void addLoginRows(QGridLayout* grid, const LoginFields& fields)
{
    // All three rows are marked required; only the login name row carries a note.
    addFieldRow(grid, QStringLiteral("登录名："), true, fields.login, nullptr, kLoginNote);
    addFieldRow(grid, QStringLiteral("密码："), true, fields.password);
    addFieldRow(grid, QStringLiteral("确认密码："), true, fields.passwordAgain);
}

} // namespace

OwnAgencyWindow::OwnAgencyWindow(const OwnAgencyWindowStyle& style, QWidget* parent)
    : AgencyTabsWindow(style.pickOnlyProvinces, parent)
{
    setWindowTitle(style.caption);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(titleLabel(this, "lblTitle", kHeading));
    layout->addWidget(new QLabel(kHeadingNote, this), 0, Qt::AlignCenter);
    layout->addWidget(pgc1);
    // The call order sets the tab order: ministry, government, department. The base window creates
    // the government and department pages and their choosers; these calls only add the login edits
    // and the layout.
    buildMinistryTab(style);
    layoutGovernmentTab(style);
    layoutDepartmentTab(style);
    // Each edit and combo is limited by the kind of text it holds, matching the kinds later
    // checked by `requireTypedTexts`.
    limitTextFields({{cbb2, TextField::AgencyName},
                     {customMinistry, TextField::AgencyName},
                     {edt2, TextField::LoginName},
                     {edt3, TextField::Password},
                     {edt4, TextField::Password},
                     {governmentLogin, TextField::LoginName},
                     {governmentPassword, TextField::Password},
                     {governmentPasswordAgain, TextField::Password},
                     {edt15, TextField::LoginName},
                     {edt16, TextField::Password},
                     {edt17, TextField::Password}});
    onEvent(cbb2, &QComboBox::currentTextChanged, this, &OwnAgencyWindow::cbb2Change);
    onEvent(btn1, &QPushButton::clicked, this, &OwnAgencyWindow::btn1Click);
    onEvent(btn2, &QPushButton::clicked, this, &OwnAgencyWindow::btn2Click);
    onEvent(btn5, &QPushButton::clicked, this, &OwnAgencyWindow::btn5Click);
    // All three cancel buttons share `btn3Click`.
    for (QPushButton* cancel : {btn3, btn4, btn6})
        onEvent(cancel, &QPushButton::clicked, this, &OwnAgencyWindow::btn3Click);
    resize(760, 460);
}

void OwnAgencyWindow::buildMinistryTab(const OwnAgencyWindowStyle& style)
{
    ts1 = namedPage(pgc1, "ts1");
    cbb2 = namedCombo(ts1, "cbb2");
    prepareChooser(cbb2, true, ministryComboItems(), style.ministryText);
    customMinistry = namedEdit(ts1, style.customMinistry);
    // Stays hidden until `cbb2Change` sees "自定义".
    customMinistry->hide();
    edt2 = namedEdit(ts1, "edt2");
    edt3 = namedEdit(ts1, "edt3", true);
    edt4 = namedEdit(ts1, "edt4", true);
    btn1 = namedButton(ts1, "btn1", QStringLiteral("确定"));
    btn3 = namedButton(ts1, "btn3", QStringLiteral("取消"));
    auto* grid = pageGrid(ts1);
    addFieldRow(grid, QStringLiteral("机关名称："), true, cbb2, customMinistry,
                QStringLiteral("（注：如机关不存在时，选自定义填写需要机关）"));
    addLoginRows(grid, {edt2, edt3, edt4});
    finishPage(ts1, kAccuracyNote, btn1, btn3);
    pgc1->addTab(ts1, QStringLiteral("国务院部门  "));
}

void OwnAgencyWindow::layoutGovernmentTab(const OwnAgencyWindowStyle& style)
{
    governmentLogin = namedEdit(ts2, style.governmentLogin);
    governmentPassword = namedEdit(ts2, style.governmentPassword, true);
    governmentPasswordAgain = namedEdit(ts2, style.governmentPasswordAgain, true);
    auto* grid = governmentGrid(true);
    addFieldRow(grid, QStringLiteral("机关名称："), true, cbb9, nullptr,
                QStringLiteral("（注：只写机关法定名称不写省市县）"));
    addLoginRows(grid, {governmentLogin, governmentPassword, governmentPasswordAgain});
    finishPage(ts2, kAccuracyNote, btn2, btn4);
    pgc1->addTab(ts2, QStringLiteral("地方政府  "));
}

void OwnAgencyWindow::layoutDepartmentTab(const OwnAgencyWindowStyle& style)
{
    edt15 = namedEdit(ts3, "edt15");
    edt16 = namedEdit(ts3, "edt16", true);
    edt17 = namedEdit(ts3, "edt17", true);
    auto* grid = departmentGrid(true);
    // `edt12` is the base window's custom department edit, shown beside `cbb1`.
    addFieldRow(grid, QStringLiteral("机关名称："), true, cbb1, edt12, style.departmentNote);
    addLoginRows(grid, {edt15, edt16, edt17});
    finishPage(ts3, kAccuracyNote, btn5, btn6);
    pgc1->addTab(ts3, QStringLiteral("政府部门  "));
}

void OwnAgencyWindow::cbb2Change()
{
    // Runs on every text change, so picking another ministry hides the custom edit again without
    // clearing its text.
    customMinistry->setVisible(cbb2->currentText() == kCustom);
}

bool OwnAgencyWindow::saveMinistry(OwnAgencyPurpose purpose)
{
    OwnAgencyInput input;
    input.kind = AgencyKind::Ministry;
    input.name = cbb2->currentText();
    input.customName = customMinistry->text();
    input.loginName = edt2->text();
    input.password = edt3->text();
    input.passwordAgain = edt4->text();
    // The ministry tab has no region cascade, so `save` passes empty region lists.
    return save(purpose, input, nullptr, cbb2);
}

bool OwnAgencyWindow::saveGovernment(OwnAgencyPurpose purpose)
{
    OwnAgencyInput input;
    input.kind = AgencyKind::Government;
    input.name = cbb9->currentText();
    input.region = governmentRegions().texts();
    input.customCity = edt1->text();
    input.customCounty = edt5->text();
    input.loginName = governmentLogin->text();
    input.password = governmentPassword->text();
    input.passwordAgain = governmentPasswordAgain->text();
    // The cascade supplies the lists used for the government code and for seeding, and is
    // substituted after the save.
    return save(purpose, input, &governmentRegions(), cbb9);
}

bool OwnAgencyWindow::saveDepartment(OwnAgencyPurpose purpose)
{
    OwnAgencyInput input;
    input.kind = AgencyKind::Department;
    input.name = cbb1->currentText();
    input.customName = edt12->text();
    input.region = departmentRegions().texts();
    input.customCity = edt6->text();
    input.customCounty = edt7->text();
    input.loginName = edt15->text();
    input.password = edt16->text();
    input.passwordAgain = edt17->text();
    return save(purpose, input, &departmentRegions(), cbb1);
}

bool OwnAgencyWindow::save(OwnAgencyPurpose purpose, const OwnAgencyInput& input, RegionCascade* cascade,
                           QComboBox* nameCombo)
{
    // Checked on the raw input, before any substitution.
    if (!ownAgencyInputValid(purpose, input)) {
        dialogs::confirm(kInvalidInput);
        return false;
    }
    // The substituted entry is needed here only for the texts written back and for the password
    // file; `saveOwnAgency` substitutes the input on its own.
    const OwnAgencyEntry entry = substitutedEntry(input);
    const QString loginName = entry.loginName.trimmed();
    const QString password = entry.password.trimmed();
    // The file is written before the row commits: a failure (text GBK cannot
    // hold, a write error) stores nothing, so the old login keeps working.
    const bool saved = guarded([&] {
        // The password file uses the same trimmed login name and password that are stored in the
        // row.
        saveOwnAgency(purpose, input, cascade ? cascade->lists() : RegionLists{},
                      [&] { writePasswordFile(programFolder(), loginName, password); });
    });
    // On failure the controls keep the user's texts unchanged.
    if (!saved)
        return false;
    // Shows the stored name, with the custom text in place of "自定义", and `substitute` does the
    // same for the region choosers.
    setChooserText(nameCombo, entry.name);
    if (cascade)
        cascade->substitute();
    return true;
}

} // namespace casemoor
