/*
 * Builds the widgets shared by the agency windows for two tabs: a local-government tab ts2 and a
 * department tab ts3. Each tab has three region choosers, two custom edits and a RegionCascade
 * that drives them. The constructor only creates the widgets, limits their text lengths and
 * connects the chooser change handlers. A derived window must call governmentGrid or
 * departmentGrid for a page, add its own rows to the returned grid and then call finishPage. The
 * order matters because finishPage relies on the column layout that pageGrid installs.
 */
#include "registry/agency_tabs_window.h"

#include "registry/vocabularies.h"
#include "widgets/form_layout.h"
#include "widgets/handler_guard.h"
#include "widgets/named_widget.h"
#include "widgets/text_field_limits.h"

#include <QVBoxLayout>

namespace casemoor {

namespace {

const QString kRegionNote = QStringLiteral("（注：如地区不存在选自定义填写需要的地区）");

// The province row has no custom edit. The city and county rows pair their chooser with a custom
// edit and the note on adding a missing region.
void addRegionRows(QGridLayout* grid, bool provinceRequired, QComboBox* province, QComboBox* city,
                   QLineEdit* customCity, QComboBox* county, QLineEdit* customCounty)
{
    addFieldRow(grid, QStringLiteral("省(自治区、直辖市)："), provinceRequired, province);
    addFieldRow(grid, QStringLiteral("市（地市级）："), false, city, customCity, kRegionNote);
    addFieldRow(grid, QStringLiteral("县（区、县级市）："), false, county, customCounty, kRegionNote);
}

} // namespace

// Installs the page's top-level layout. Call it once per page, since a widget takes only one
// layout.
QGridLayout* pageGrid(QWidget* page)
{
    auto* outer = new QVBoxLayout(page);
    auto* grid = new QGridLayout;
    // Column 3 takes the extra width.
    grid->setColumnStretch(3, 1);
    outer->addLayout(grid);
    return grid;
}

// When pickOnlyProvinces is true, both province choosers are non-editable, so only list entries
// can be picked.
AgencyTabsWindow::AgencyTabsWindow(bool pickOnlyProvinces, QWidget* parent) : QDialog(parent)
{
    pgc1 = named<QTabWidget>(QStringLiteral("pgc1"), this);

    ts2 = namedPage(pgc1, "ts2");
    cbb3 = namedCombo(ts2, "cbb3");
    cbb3->setEditable(!pickOnlyProvinces);
    cbb4 = namedCombo(ts2, "cbb4");
    cbb5 = namedCombo(ts2, "cbb5");
    edt1 = namedEdit(ts2, "edt1");
    edt5 = namedEdit(ts2, "edt5");
    cbb9 = namedCombo(ts2, "cbb9");
    // The office-name chooser on the government tab and, below, the department-kind chooser share
    // the same preparation with kPleaseChoose.
    prepareChooser(cbb9, true, legalOfficeNameList(), kPleaseChoose);
    btn2 = namedButton(ts2, "btn2", QStringLiteral("确定"));
    btn4 = namedButton(ts2, "btn4", QStringLiteral("取消"));
    governmentRegions_ = std::make_unique<RegionCascade>(cbb3, cbb4, cbb5, edt1, edt5);

    ts3 = namedPage(pgc1, "ts3");
    cbb6 = namedCombo(ts3, "cbb6");
    cbb6->setEditable(!pickOnlyProvinces);
    cbb7 = namedCombo(ts3, "cbb7");
    cbb8 = namedCombo(ts3, "cbb8");
    edt6 = namedEdit(ts3, "edt6");
    edt7 = namedEdit(ts3, "edt7");
    cbb1 = namedCombo(ts3, "cbb1");
    prepareChooser(cbb1, true, departmentKindComboItems(), kPleaseChoose);
    edt12 = namedEdit(ts3, "edt12");
    // Hidden until cbb1 shows kCustom; see cbb1Change.
    edt12->hide();
    btn5 = namedButton(ts3, "btn5", QStringLiteral("确定"));
    btn6 = namedButton(ts3, "btn6", QStringLiteral("取消"));
    departmentRegions_ = std::make_unique<RegionCascade>(cbb6, cbb7, cbb8, edt6, edt7);
    // Each field's maximum length follows its kind, so a custom city edit gets the same limit as
    // the city chooser.
    limitTextFields({{cbb3, TextField::Province},
                     {cbb4, TextField::City},
                     {edt1, TextField::City},
                     {cbb5, TextField::County},
                     {edt5, TextField::County},
                     {cbb9, TextField::AgencyName},
                     {cbb6, TextField::Province},
                     {cbb7, TextField::City},
                     {edt6, TextField::City},
                     {cbb8, TextField::County},
                     {edt7, TextField::County},
                     {cbb1, TextField::AgencyName},
                     {edt12, TextField::AgencyName}});

    // cbb9 gets no handler because it drives no other widget. cbb1 only toggles edt12, and the
    // other six feed their cascade.
    const auto changed = &QComboBox::currentTextChanged;
    onEvent(cbb1, changed, this, &AgencyTabsWindow::cbb1Change);
    onEvent(cbb3, changed, this, &AgencyTabsWindow::cbb3Change);
    onEvent(cbb4, changed, this, &AgencyTabsWindow::cbb4Change);
    onEvent(cbb5, changed, this, &AgencyTabsWindow::cbb5Change);
    onEvent(cbb6, changed, this, &AgencyTabsWindow::cbb6Change);
    onEvent(cbb7, changed, this, &AgencyTabsWindow::cbb7Change);
    onEvent(cbb8, changed, this, &AgencyTabsWindow::cbb8Change);
}

QGridLayout* AgencyTabsWindow::governmentGrid(bool provinceRequired)
{
    auto* grid = pageGrid(ts2);
    addRegionRows(grid, provinceRequired, cbb3, cbb4, edt1, cbb5, edt5);
    return grid;
}

QGridLayout* AgencyTabsWindow::departmentGrid(bool provinceRequired)
{
    auto* grid = pageGrid(ts3);
    addRegionRows(grid, provinceRequired, cbb6, cbb7, edt6, cbb8, edt7);
    return grid;
}

void AgencyTabsWindow::finishPage(QWidget* page, const QString& note, QPushButton* ok, QPushButton* cancel)
{
    // The cast assumes pageGrid installed this page's layout, so finishPage must come after
    // governmentGrid or departmentGrid for the same page.
    auto* layout = static_cast<QVBoxLayout*>(page->layout());
    layout->addWidget(requiredNote(page));
    layout->addWidget(new QLabel(note, page));
    layout->addStretch();
    layout->addLayout(buttonRow({ok, cancel}));
}

void AgencyTabsWindow::cbb1Change()
{
    // Only visibility changes; text typed in edt12 stays when another kind is chosen.
    edt12->setVisible(cbb1->currentText() == kCustom);
}

void AgencyTabsWindow::cbb3Change()
{
    governmentRegions_->provinceChanged();
}

void AgencyTabsWindow::cbb4Change()
{
    governmentRegions_->cityChanged();
}

void AgencyTabsWindow::cbb5Change()
{
    governmentRegions_->countyChanged();
}

void AgencyTabsWindow::cbb6Change()
{
    departmentRegions_->provinceChanged();
}

void AgencyTabsWindow::cbb7Change()
{
    departmentRegions_->cityChanged();
}

void AgencyTabsWindow::cbb8Change()
{
    departmentRegions_->countyChanged();
}

} // namespace casemoor
