#include "registry/own_agency_window.h"

#include "platform/dialogs.h"
#include "platform/form_layout.h"
#include "platform/handler_guard.h"
#include "platform/program_folder.h"
#include "registry/ministries.h"
#include "registry/password_file.h"
#include "registry/vocabularies.h"

#include <QVBoxLayout>

namespace casemoor {

namespace {

const QString kInvalidInput = QStringLiteral("必填项必须填写，2次密码输入要保持一致！");
const QString kLoginNote = QStringLiteral("（注：供填写报表登录使用）");
const QString kAccuracyNote = QStringLiteral("（注：请准确填写注册信息，以保证数据录入统计的准确性。）");
const QString kRegionNote = QStringLiteral("（注：如地区不存在选自定义填写需要的地区）");

struct LoginFields {
    QLineEdit* login;
    QLineEdit* password;
    QLineEdit* passwordAgain;
};

QGridLayout* tabGrid(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);
    return grid;
}

void addLoginRows(QGridLayout* grid, const LoginFields& fields)
{
    addFieldRow(grid, QStringLiteral("登录名："), true, fields.login, nullptr, kLoginNote);
    addFieldRow(grid, QStringLiteral("密码："), true, fields.password);
    addFieldRow(grid, QStringLiteral("确认密码："), true, fields.passwordAgain);
}

void finishTab(QWidget* page, QGridLayout* grid, QPushButton* ok, QPushButton* cancel)
{
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    grid->setColumnStretch(3, 1);
    layout->addWidget(requiredNote(page));
    layout->addWidget(new QLabel(kAccuracyNote, page));
    layout->addStretch();
    layout->addLayout(buttonRow({ok, cancel}));
}

void addRegionRows(QGridLayout* grid, QComboBox* province, QComboBox* city, QLineEdit* customCity, QComboBox* county,
                   QLineEdit* customCounty)
{
    addFieldRow(grid, QStringLiteral("省(自治区、直辖市)："), true, province);
    addFieldRow(grid, QStringLiteral("市（地市级）："), false, city, customCity, kRegionNote);
    addFieldRow(grid, QStringLiteral("县（区、县级市）："), false, county, customCounty, kRegionNote);
}

}  // namespace

OwnAgencyWindow::OwnAgencyWindow(const OwnAgencyWindowStyle& style, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(style.caption);
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(style.title, this);
    QFont font = title->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    title->setFont(font);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    if (!style.subtitle.isEmpty())
        layout->addWidget(new QLabel(style.subtitle, this), 0, Qt::AlignCenter);
    pgc1 = new QTabWidget(this);
    pgc1->setObjectName(QStringLiteral("pgc1"));
    layout->addWidget(pgc1);
    buildMinistryTab(style);
    buildGovernmentTab(style);
    buildDepartmentTab(style);
    connectHandlers();
    resize(760, 460);
}

void OwnAgencyWindow::buildMinistryTab(const OwnAgencyWindowStyle& style)
{
    ts1 = namedPage(pgc1, "ts1");
    cbb2 = namedCombo(ts1, "cbb2");
    prepareChooser(cbb2, true, ministryComboItems(), style.ministryText);
    customMinistry = namedEdit(ts1, style.customMinistry);
    customMinistry->hide();
    edt2 = namedEdit(ts1, "edt2");
    edt3 = namedEdit(ts1, "edt3", true);
    edt4 = namedEdit(ts1, "edt4", true);
    btn1 = namedButton(ts1, "btn1", QStringLiteral("确定"));
    btn3 = namedButton(ts1, "btn3", QStringLiteral("取消"));
    auto* grid = tabGrid(ts1);
    addFieldRow(grid, QStringLiteral("机关名称："), true, cbb2, customMinistry,
                QStringLiteral("（注：如机关不存在时，选自定义填写需要机关）"));
    addLoginRows(grid, {edt2, edt3, edt4});
    finishTab(ts1, grid, btn1, btn3);
    pgc1->addTab(ts1, QStringLiteral("国务院部门  "));
}

void OwnAgencyWindow::buildGovernmentTab(const OwnAgencyWindowStyle& style)
{
    ts2 = namedPage(pgc1, "ts2");
    cbb3 = namedCombo(ts2, "cbb3");
    cbb3->setEditable(!style.pickOnlyProvinces);
    cbb4 = namedCombo(ts2, "cbb4");
    cbb5 = namedCombo(ts2, "cbb5");
    edt1 = namedEdit(ts2, "edt1");
    edt5 = namedEdit(ts2, "edt5");
    cbb9 = namedCombo(ts2, "cbb9");
    prepareChooser(cbb9, true, legalOfficeNameList(), kPleaseChoose);
    governmentLogin = namedEdit(ts2, style.governmentLogin);
    governmentPassword = namedEdit(ts2, style.governmentPassword, true);
    governmentPasswordAgain = namedEdit(ts2, style.governmentPasswordAgain, true);
    btn2 = namedButton(ts2, "btn2", QStringLiteral("确定"));
    btn4 = namedButton(ts2, "btn4", QStringLiteral("取消"));
    auto* grid = tabGrid(ts2);
    addRegionRows(grid, cbb3, cbb4, edt1, cbb5, edt5);
    addFieldRow(grid, QStringLiteral("机关名称："), true, cbb9, nullptr,
                QStringLiteral("（注：只写机关法定名称不写省市县）"));
    addLoginRows(grid, {governmentLogin, governmentPassword, governmentPasswordAgain});
    finishTab(ts2, grid, btn2, btn4);
    pgc1->addTab(ts2, QStringLiteral("地方政府  "));
    governmentRegions_ = std::make_unique<RegionCascade>(cbb3, cbb4, cbb5, edt1, edt5);
}

void OwnAgencyWindow::buildDepartmentTab(const OwnAgencyWindowStyle& style)
{
    ts3 = namedPage(pgc1, "ts3");
    cbb6 = namedCombo(ts3, "cbb6");
    cbb6->setEditable(!style.pickOnlyProvinces);
    cbb7 = namedCombo(ts3, "cbb7");
    cbb8 = namedCombo(ts3, "cbb8");
    edt6 = namedEdit(ts3, "edt6");
    edt7 = namedEdit(ts3, "edt7");
    cbb1 = namedCombo(ts3, "cbb1");
    prepareChooser(cbb1, true, departmentKindComboItems(), kPleaseChoose);
    edt12 = namedEdit(ts3, "edt12");
    edt12->hide();
    edt15 = namedEdit(ts3, "edt15");
    edt16 = namedEdit(ts3, "edt16", true);
    edt17 = namedEdit(ts3, "edt17", true);
    btn5 = namedButton(ts3, "btn5", QStringLiteral("确定"));
    btn6 = namedButton(ts3, "btn6", QStringLiteral("取消"));
    auto* grid = tabGrid(ts3);
    addRegionRows(grid, cbb6, cbb7, edt6, cbb8, edt7);
    addFieldRow(grid, QStringLiteral("机关名称："), true, cbb1, edt12, style.departmentNote);
    addLoginRows(grid, {edt15, edt16, edt17});
    finishTab(ts3, grid, btn5, btn6);
    pgc1->addTab(ts3, QStringLiteral("政府部门  "));
    departmentRegions_ = std::make_unique<RegionCascade>(cbb6, cbb7, cbb8, edt6, edt7);
}

void OwnAgencyWindow::connectHandlers()
{
    const auto changed = &QComboBox::currentTextChanged;
    onEvent(cbb1, changed, this, &OwnAgencyWindow::cbb1Change);
    onEvent(cbb2, changed, this, &OwnAgencyWindow::cbb2Change);
    onEvent(cbb3, changed, this, &OwnAgencyWindow::cbb3Change);
    onEvent(cbb4, changed, this, &OwnAgencyWindow::cbb4Change);
    onEvent(cbb5, changed, this, &OwnAgencyWindow::cbb5Change);
    onEvent(cbb6, changed, this, &OwnAgencyWindow::cbb6Change);
    onEvent(cbb7, changed, this, &OwnAgencyWindow::cbb7Change);
    onEvent(cbb8, changed, this, &OwnAgencyWindow::cbb8Change);
    onEvent(btn1, &QPushButton::clicked, this, &OwnAgencyWindow::btn1Click);
    onEvent(btn2, &QPushButton::clicked, this, &OwnAgencyWindow::btn2Click);
    onEvent(btn5, &QPushButton::clicked, this, &OwnAgencyWindow::btn5Click);
    for (QPushButton* cancel : {btn3, btn4, btn6})
        onEvent(cancel, &QPushButton::clicked, this, &OwnAgencyWindow::btn3Click);
}

void OwnAgencyWindow::cbb1Change()
{
    edt12->setVisible(cbb1->currentText() == kCustom);
}

void OwnAgencyWindow::cbb2Change()
{
    customMinistry->setVisible(cbb2->currentText() == kCustom);
}

void OwnAgencyWindow::cbb3Change()
{
    governmentRegions_->provinceChanged();
}

void OwnAgencyWindow::cbb4Change()
{
    governmentRegions_->cityChanged();
}

void OwnAgencyWindow::cbb5Change()
{
    governmentRegions_->countyChanged();
}

void OwnAgencyWindow::cbb6Change()
{
    departmentRegions_->provinceChanged();
}

void OwnAgencyWindow::cbb7Change()
{
    departmentRegions_->cityChanged();
}

void OwnAgencyWindow::cbb8Change()
{
    departmentRegions_->countyChanged();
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
    return save(purpose, input, nullptr, cbb2);
}

bool OwnAgencyWindow::saveGovernment(OwnAgencyPurpose purpose)
{
    OwnAgencyInput input;
    input.kind = AgencyKind::Government;
    input.name = cbb9->currentText();
    input.region = governmentRegions_->texts();
    input.customCity = edt1->text();
    input.customCounty = edt5->text();
    input.loginName = governmentLogin->text();
    input.password = governmentPassword->text();
    input.passwordAgain = governmentPasswordAgain->text();
    return save(purpose, input, governmentRegions_.get(), cbb9);
}

bool OwnAgencyWindow::saveDepartment(OwnAgencyPurpose purpose)
{
    OwnAgencyInput input;
    input.kind = AgencyKind::Department;
    input.name = cbb1->currentText();
    input.customName = edt12->text();
    input.region = departmentRegions_->texts();
    input.customCity = edt6->text();
    input.customCounty = edt7->text();
    input.loginName = edt15->text();
    input.password = edt16->text();
    input.passwordAgain = edt17->text();
    return save(purpose, input, departmentRegions_.get(), cbb1);
}

bool OwnAgencyWindow::save(OwnAgencyPurpose purpose, const OwnAgencyInput& input, RegionCascade* cascade,
                           QComboBox* nameCombo)
{
    if (!ownAgencyInputValid(purpose, input)) {
        dialogs::confirm(kInvalidInput);
        return false;
    }
    saveOwnAgency(purpose, input, cascade ? cascade->lists() : RegionLists{});
    const OwnAgencyEntry entry = substitutedEntry(input);
    setChooserText(nameCombo, entry.name);
    if (cascade)
        cascade->substitute();
    writePasswordFile(programFolder(), entry.loginName.trimmed(), entry.password.trimmed());
    return true;
}

}  // namespace casemoor
