/*
 * Builds the import window for hand-filled reports and runs an import from whichever tab's OK
 * button is pressed. The constructor lays out a ministry tab of its own and completes the
 * government and department tabs that AgencyTabsWindow provides. It gives each tab the same eight
 * report controls through addReportRows() and copies them into the named public members.
 * FormCreate() shows either the ministry tab or the department tab and presets the regions. Each
 * OK button calls importTab() with its tab's controls and an agency builder, which merges, checks
 * and imports.
 */
#include "exchange/hand_filled_import_window.h"

#include "base/typed_text.h"
#include "exchange/hand_filled_import.h"
#include "exchange/import_run.h"
#include "model/report_dates.h"
#include "registry/ministries.h"
#include "registry/own_agency.h"
#include "registry/vocabularies.h"
#include "reports/entry_dialog.h"
#include "widgets/dialogs.h"
#include "widgets/form_layout.h"
#include "widgets/handler_guard.h"
#include "widgets/modal_window.h"
#include "widgets/text_field_limits.h"

#include <QDate>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace casemoor;
using casemoor::reports::UpwardReportHeader;

// Starts null, and importTab() hands it to openModal() after an import that did not succeed.
TForm23* Form23 = nullptr;

namespace {

const QString kAccuracyNote = u"（注：请准确填写信息，以保证数据导入的准确性。）"_s;
const QString kCustomNote = u"（注：如机关不存在选自定义填写需要的地区）"_s;

QRadioButton* namedRadio(QWidget* parent, const char* name, const QString& caption)
{
    auto* button = new QRadioButton(caption, parent);
    // The object name equals the public member name the caller passes in.
    button->setObjectName(QLatin1String(name));
    return button;
}

// "* 为必填项" above the particulars where asked, the buttons at the bottom
// and the accuracy note under them.
void finishImportPage(QWidget* page, bool requiredLegend, QPushButton* ok, QPushButton* cancel)
{
    // static_cast does no check, so every page passed in must already have a QVBoxLayout.
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    if (requiredLegend)
        layout->insertWidget(0, requiredNote(page));
    // The stretch pushes the buttons and the note to the bottom of the page.
    layout->addStretch();
    layout->addLayout(buttonRow({ok, cancel}));
    layout->addWidget(new QLabel(kAccuracyNote, page), 0, Qt::AlignCenter);
}

} // namespace

TForm23::TForm23(QWidget* parent) : AgencyTabsWindow(false, parent)
{
    setObjectName(u"Form23"_s);
    setWindowTitle(u"导入手工录入的报表"_s);
    resize(776, 610);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pgc1);

    ts1 = namedPage(pgc1, "ts1");
    cbb11 = namedCombo(ts1, "cbb11");
    prepareChooser(cbb11, true, ministryComboItems(), kPleaseChoose);
    edt4 = namedEdit(ts1, "edt4");
    // Stays hidden until the combo shows the custom choice; cbb11Change() toggles it.
    edt4->hide();
    limitTextFields({{cbb11, TextField::AgencyName}, {edt4, TextField::AgencyName}});
    auto* ministryGrid = pageGrid(ts1);
    addFieldRow(ministryGrid, u"机关名称："_s, true, cbb11, edt4, kCustomNote);
    // The names follow the TabControls order: head, filler, phone, the two kind buttons, year,
    // file and pick.
    static const char* const ministryNames[] = {"edt11", "edt13", "edt14", "rb5", "rb6", "cbb12", "edt18", "btn7"};
    ministry_ = addReportRows(ts1, ministryGrid, ministryNames);
    btn9 = namedButton(ts1, "btn9", u"确定"_s);
    btn8 = namedButton(ts1, "btn8", u"取消"_s);
    finishImportPage(ts1, false, btn9, btn8);

    auto* governmentRows = governmentGrid(false);
    // Unlike the other two tabs, the government tab has no free-text field beside its name combo.
    addFieldRow(governmentRows, u"机关名称："_s, true, cbb9, nullptr, u"（注：只写机关法定名称不写省市县）"_s);
    static const char* const governmentNames[] = {"edt8", "edt9", "edt10", "rb3", "rb4", "cbb2", "edt2", "btn1"};
    government_ = addReportRows(ts2, governmentRows, governmentNames);
    // The ministry page above passed false and gets no required-field legend, while this page and
    // the department page do.
    finishImportPage(ts2, true, btn2, btn4);

    auto* departmentRows = departmentGrid(false);
    addFieldRow(departmentRows, u"机关名称："_s, true, cbb1, edt12, kCustomNote);
    static const char* const departmentNames[] = {"edt15", "edt16", "edt17", "rb1", "rb2", "cbb10", "edt3", "btn3"};
    department_ = addReportRows(ts3, departmentRows, departmentNames);
    finishImportPage(ts3, true, btn5, btn6);

    // These members alias the TabControls entries, so the public names and the structs point at
    // the same widgets.
    edt11 = ministry_.head;
    edt13 = ministry_.filler;
    edt14 = ministry_.phone;
    rb5 = ministry_.reconsideration;
    rb6 = ministry_.litigation;
    cbb12 = ministry_.year;
    edt18 = ministry_.file;
    btn7 = ministry_.pick;
    edt8 = government_.head;
    edt9 = government_.filler;
    edt10 = government_.phone;
    rb3 = government_.reconsideration;
    rb4 = government_.litigation;
    cbb2 = government_.year;
    edt2 = government_.file;
    btn1 = government_.pick;
    edt15 = department_.head;
    edt16 = department_.filler;
    edt17 = department_.phone;
    rb1 = department_.reconsideration;
    rb2 = department_.litigation;
    cbb10 = department_.year;
    edt3 = department_.file;
    btn3 = department_.pick;

    pgc1->addTab(ts1, u"国家级部门报表信息导入   "_s);
    pgc1->addTab(ts2, u"下级政府报表信息导入    "_s);
    pgc1->addTab(ts3, u"部门报表信息导入   "_s);
    // The government tab starts as current because FormCreate() never hides it.
    pgc1->setCurrentWidget(ts2);

    onEvent(cbb11, &QComboBox::currentTextChanged, this, &TForm23::cbb11Change);
    onEvent(btn1, &QPushButton::clicked, this, &TForm23::btn1Click);
    onEvent(btn3, &QPushButton::clicked, this, &TForm23::btn3Click);
    onEvent(btn7, &QPushButton::clicked, this, &TForm23::btn7Click);
    onEvent(btn2, &QPushButton::clicked, this, &TForm23::btn2Click);
    onEvent(btn5, &QPushButton::clicked, this, &TForm23::btn5Click);
    onEvent(btn9, &QPushButton::clicked, this, &TForm23::btn9Click);
    // All three cancel buttons share btn4Click(), which only rejects.
    for (QPushButton* cancel : {btn4, btn6, btn8})
        onEvent(cancel, &QPushButton::clicked, this, &TForm23::btn4Click);
    // FormCreate() runs last because it toggles tab visibility and fills the region choosers, so
    // every control and tab must already exist.
    guarded([this] { FormCreate(); });
}

TForm23::TabControls TForm23::addReportRows(QWidget* page, QGridLayout* grid, const char* const names[8])
{
    TabControls tab{namedEdit(page, names[0]),
                    namedEdit(page, names[1]),
                    namedEdit(page, names[2]),
                    namedRadio(page, names[3], u"行政复议"_s),
                    namedRadio(page, names[4], u"行政应诉"_s),
                    namedCombo(page, names[5]),
                    namedEdit(page, names[6]),
                    namedButton(page, names[7], u"选择报表"_s)};
    // Only head, filler and phone are limited here; the name fields were limited by their own tab.
    limitTextFields({{tab.head, TextField::Head}, {tab.filler, TextField::Filler}, {tab.phone, TextField::Phone}});
    addFieldRow(grid, u"机关负责人："_s, true, tab.head);
    addFieldRow(grid, u"填表人："_s, true, tab.filler);
    addFieldRow(grid, u"电话："_s, false, tab.phone);
    // Reconsideration starts checked, so importTab() picks reconsiderationKind() unless litigation
    // is chosen.
    tab.reconsideration->setChecked(true);
    auto* kinds = new QWidget(page);
    addFieldRow(grid, u"报表类型："_s, false, radioRow(kinds, {tab.reconsideration, tab.litigation}));
    prepareChooser(tab.year, true, TForm6::reportYearList(), u"2010"_s);
    addFieldRow(grid, u"报表年度："_s, true, tab.year, nullptr, u"（注：选择录入报表的年度）"_s);
    addFieldRow(grid, u"报表文件："_s, true, tab.file, tab.pick);
    return tab;
}

void TForm23::FormCreate()
{
    const auto own = readOwnAgency();
    // Only the top office sees the ministry tab, and every other agency sees the department tab
    // instead. The government tab stays visible either way.
    const bool topOffice = own && own->username == kTopOffice;
    pgc1->setTabVisible(pgc1->indexOf(ts1), topOffice);
    pgc1->setTabVisible(pgc1->indexOf(ts3), !topOffice);
    // The presets are typed particulars once imported: what no stored text
    // may hold is left out, as every writer leaves it out.
    const RegionTexts region =
        own ? RegionTexts{withoutControlCharacters(own->province), withoutControlCharacters(own->city),
                          withoutControlCharacters(own->country)}
            : RegionTexts{};
    governmentRegions().showRegion(region);
    departmentRegions().showRegion(region);
}

void TForm23::cbb11Change()
{
    // The custom choice reveals edt4 so a name can be typed.
    edt4->setVisible(cbb11->currentText() == kCustom);
}

void TForm23::pickFile(QLineEdit* file)
{
    // A cancelled dialog leaves the field's text unchanged.
    if (const auto path = dialogs::openFileName(u"请选择相应的Excel文件"_s, u"Excel(*.xlsx *.xls)"_s))
        file->setText(*path);
}

void TForm23::btn1Click()
{
    pickFile(edt2);
}

void TForm23::btn3Click()
{
    pickFile(edt3);
}

void TForm23::btn7Click()
{
    pickFile(edt18);
}

UpwardReportHeader TForm23::particulars(const TabControls& tab) const
{
    UpwardReportHeader h;
    h.head = tab.head->text();
    h.filler = tab.filler->text();
    h.phone = tab.phone->text();
    h.year = tab.year->currentText();
    // The fill date is today's date in hyphen form, taken when the button is pressed.
    h.fillDate = reports::hyphenDate(QDate::currentDate());
    return h;
}

UpwardReportHeader TForm23::governmentAgency()
{
    UpwardReportHeader h;
    const RegionTexts region = governmentRegions().substitute();
    h.units = substituteChoice(cbb9->currentText(), QString());
    // The resolved name is written back into the combo before the full name is built from it.
    setChooserText(cbb9, h.units);
    h.province = region.province;
    h.city = region.city;
    h.county = region.county;
    // This full name is the key that registeredParticulars() looks up in importTab().
    h.username = joinedFullName(region, h.units);
    h.usertype = kGovernmentType;
    // 0 when no region is chosen; otherwise the code comes from the lowest region's list.
    h.code = exchange::governmentImportCode(region, governmentRegions().lists());
    return h;
}

UpwardReportHeader TForm23::departmentAgency()
{
    UpwardReportHeader h;
    const RegionTexts region = departmentRegions().substitute();
    h.units = substituteChoice(cbb1->currentText(), edt12->text());
    setChooserText(cbb1, h.units);
    h.province = region.province;
    h.city = region.city;
    h.county = region.county;
    h.username = joinedFullName(region, h.units);
    h.usertype = kDepartmentType;
    // The code is the highest code among registered departments with these units, else
    // kUnknownAgencyCode.
    h.code = exchange::departmentImportCode(h.units);
    return h;
}

UpwardReportHeader TForm23::ministryAgency()
{
    UpwardReportHeader h;
    h.units = substituteChoice(cbb11->currentText(), edt4->text());
    setChooserText(cbb11, h.units);
    // A ministry's full name is its units alone, and its region fields stay empty.
    h.username = h.units;
    // Ministries are stored with the department type.
    h.usertype = kDepartmentType;
    h.code = exchange::ministryImportCode(h.units);
    return h;
}

void TForm23::importTab(const TabControls& tab, UpwardReportHeader (TForm23::*agency)())
{
    // The file is checked first, so an empty path never reaches the agency builders or the
    // registry lookup.
    if (tab.file->text().isEmpty()) {
        dialogs::information(u"必须选择报表文件！"_s, u"信息！"_s);
        return;
    }
    // The builder supplies name, region, type and code. Only the typed fields are copied from
    // particulars(), so nothing the builder set is overwritten.
    UpwardReportHeader header = (this->*agency)();
    const UpwardReportHeader typed = particulars(tab);
    header.head = typed.head;
    header.filler = typed.filler;
    header.phone = typed.phone;
    header.year = typed.year;
    header.fillDate = typed.fillDate;
    // Refused particulars keep the window and what was typed in it.
    if (const auto problem =
            exchange::handFilledParticularsProblem(header, exchange::registeredParticulars(header.username))) {
        dialogs::error(*problem);
        return;
    }
    // The kind is chosen and the import runs inside the lambda, and runImport() reports how it
    // ended as an ImportEnd.
    const auto end = exchange::runImport([&] {
        const auto& kind =
            tab.reconsideration->isChecked() ? reports::reconsiderationKind() : reports::litigationKind();
        // The header carries the chosen kind's long text into the stored report.
        header.kindText = kind.longText;
        // The path is trimmed here, while the particulars were taken exactly as typed.
        return exchange::importHandFilledTemplate(kind, header, tab.file->text().trimmed());
    });
    if (end == exchange::ImportEnd::Succeeded) {
        // Only a successful import closes the window with accept().
        accept();
        return;
    }
    // Any other end rejects this window and then hands Form23 to openModal().
    reject();
    openModal(Form23);
}

void TForm23::btn2Click()
{
    importTab(government_, &TForm23::governmentAgency);
}

void TForm23::btn5Click()
{
    importTab(department_, &TForm23::departmentAgency);
}

void TForm23::btn9Click()
{
    importTab(ministry_, &TForm23::ministryAgency);
}

void TForm23::btn4Click()
{
    reject();
}
