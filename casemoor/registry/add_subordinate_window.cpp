/*
 * Adds subordinate agencies. The government and department tabs come from SubordinateWindow, and
 * this class adds an initialisation tab that registers several departments at once. On that tab,
 * department kinds move between an available list and a chosen list. Confirming initialises every
 * chosen entry under the region picked in that tab's cascade. Single saves from the other tabs go
 * through addSubordinate and reportSave. Every successful write re-queries the registry list
 * window Form9 when it exists, then closes the dialog. On creation, all three region cascades
 * start at the region of the own agency.
 */
#include "registry/add_subordinate_window.h"

#include "registry/own_agency.h"
#include "registry/registry_list_window.h"
#include "registry/vocabularies.h"
#include "widgets/dialogs.h"
#include "widgets/form_layout.h"
#include "widgets/handler_guard.h"
#include "widgets/named_widget.h"
#include "widgets/text_field_limits.h"

#include <QGridLayout>
#include <QVBoxLayout>

using namespace casemoor;

TForm5* Form5 = nullptr;

namespace {

QStringList entriesOf(const QListWidget* list)
{
    QStringList entries;
    for (int i = 0; i < list->count(); ++i)
        entries << list->item(i)->text();
    return entries;
}

// Returns the selected rows in ascending order, as moveSelectedEntries receives them.
std::vector<int> selectedRows(const QListWidget* list)
{
    std::vector<int> rows;
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->isSelected())
            rows.push_back(i);
    return rows;
}

// Moves the selected entries of one list to the other.
void moveBetween(QListWidget* source, QListWidget* target)
{
    // Works on string copies and then refills both widgets, so selection and any per-item data are
    // dropped. The rule that moves the entries lives in moveSelectedEntries.
    QStringList from = entriesOf(source);
    QStringList to = entriesOf(target);
    moveSelectedEntries(from, selectedRows(source), to);
    source->clear();
    source->addItems(from);
    target->clear();
    target->addItems(to);
}

QListWidget* namedList(QWidget* parent, const char* name)
{
    // Extended selection allows the ctrl multi-select that the tab's note describes.
    auto* list = named<QListWidget>(QLatin1String(name), parent);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

} // namespace

TForm5::TForm5(QWidget* parent)
    : SubordinateWindow(QStringLiteral("添加下级机关"), QStringLiteral("添加下级机关"),
                        QStringLiteral("（注：只写机关法定名称不写省市县）"), parent)
{
    setObjectName(QStringLiteral("Form5"));
    buildInitialisationTab();
    // The initialisation tab is added to pgc1 last but not shown first; the dialog opens on the
    // government tab ts2.
    pgc1->setCurrentWidget(ts2);
    // Runs last, because FormCreate calls showRegion on all three cascades and
    // initialisationRegions_ exists only after buildInitialisationTab.
    guarded([this] { FormCreate(); });
}

void TForm5::buildInitialisationTab()
{
    ts1 = namedPage(pgc1, "ts1");
    cbb2 = namedCombo(ts1, "cbb2");
    // Only the province chooser of this tab is editable. The city and county levels take free text
    // through edt2 and edt3.
    cbb2->setEditable(true);
    cbb10 = namedCombo(ts1, "cbb10");
    cbb11 = namedCombo(ts1, "cbb11");
    edt2 = namedEdit(ts1, "edt2");
    edt3 = namedEdit(ts1, "edt3");
    listbox1 = namedList(ts1, "listbox1");
    // listbox1 is the available list, filled with the department kinds. listbox2 starts empty and
    // holds the names that btn7Click initialises.
    listbox1->addItems(departmentKindList());
    listbox2 = namedList(ts1, "listbox2");
    btn1 = namedButton(ts1, "btn1", QStringLiteral("<< 增加"));
    btn3 = namedButton(ts1, "btn3", QStringLiteral("去除>>"));
    btn7 = namedButton(ts1, "btn7", QStringLiteral("确定"));
    btn8 = namedButton(ts1, "btn8", QStringLiteral("取消"));

    auto* layout = new QVBoxLayout(ts1);
    auto* grid = new QGridLayout;
    grid->setColumnStretch(3, 1);
    const QString regionNote = QStringLiteral("（注：如地区不存在选自定义填写需要的地区）");
    addFieldRow(grid, QStringLiteral("省(自治区、直辖市)："), false, cbb2);
    addFieldRow(grid, QStringLiteral("市（地市级）："), false, cbb10, edt2, regionNote);
    addFieldRow(grid, QStringLiteral("县（区、县级市）："), false, cbb11, edt3, regionNote);
    layout->addLayout(grid);
    auto* lists = new QGridLayout;
    // The chosen list sits on the left, the buttons in the middle and the available list on the
    // right. That is why "<< 增加" moves entries from right to left.
    lists->addWidget(new QLabel(QStringLiteral("<span style='color:red'>*</span> 机关名称："), ts1), 0, 0);
    lists->addWidget(listbox2, 1, 0, 3, 1);
    lists->addWidget(btn1, 1, 1);
    lists->addWidget(btn3, 2, 1);
    lists->addWidget(listbox1, 1, 2, 3, 1);
    layout->addLayout(lists, 1);
    layout->addWidget(new QLabel(
        QStringLiteral("（注：按ctrl可以多选，双击也可增加；选择需要机关点击增加，不需要的去除即可）"), ts1));
    layout->addWidget(requiredNote(ts1));
    layout->addWidget(new QLabel(kSubordinateAccuracyNote, ts1));
    layout->addLayout(buttonRow({btn7, btn8}));
    pgc1->addTab(ts1, QStringLiteral("政府部门初始化  "));
    // Created only after all five widgets exist, since the cascade drives them.
    initialisationRegions_ = std::make_unique<RegionCascade>(cbb2, cbb10, cbb11, edt2, edt3);
    limitTextFields({{cbb2, TextField::Province},
                     {cbb10, TextField::City},
                     {edt2, TextField::City},
                     {cbb11, TextField::County},
                     {edt3, TextField::County}});

    const auto changed = &QComboBox::currentTextChanged;
    onEvent(cbb2, changed, this, &TForm5::cbb2Change);
    onEvent(cbb10, changed, this, &TForm5::cbb10Change);
    onEvent(cbb11, changed, this, &TForm5::cbb11Change);
    onEvent(btn1, &QPushButton::clicked, this, &TForm5::btn1Click);
    onEvent(btn3, &QPushButton::clicked, this, &TForm5::btn3Click);
    // A double-click runs the same move as the buttons, so it moves every selected entry of that
    // list.
    onEvent(listbox1, &QListWidget::itemDoubleClicked, this, &TForm5::btn1Click);
    onEvent(listbox2, &QListWidget::itemDoubleClicked, this, &TForm5::btn3Click);
    onEvent(btn7, &QPushButton::clicked, this, &TForm5::btn7Click);
    // Cancel on this tab uses btn6Click rather than a handler of its own.
    onEvent(btn8, &QPushButton::clicked, this, &TForm5::btn6Click);
}

void TForm5::FormCreate()
{
    const auto own = readOwnAgency();
    // When there is no own agency, every cascade is shown an empty region.
    const RegionTexts region = own ? RegionTexts{own->province, own->city, own->country} : RegionTexts{};
    governmentRegions().showRegion(region);
    departmentRegions().showRegion(region);
    initialisationRegions_->showRegion(region);
}

void TForm5::cbb2Change()
{
    initialisationRegions_->provinceChanged();
}

void TForm5::cbb10Change()
{
    initialisationRegions_->cityChanged();
}

void TForm5::cbb11Change()
{
    initialisationRegions_->countyChanged();
}

void TForm5::btn2Click()
{
    // The agency is built from the government tab and the region lists it shows at save time. The
    // dialog closes only when reportSave returns true.
    if (reportSave(addSubordinate(governmentForm(), governmentRegions().lists())))
        finishWrite();
}

void TForm5::btn5Click()
{
    if (reportSave(addSubordinate(departmentForm(), departmentRegions().lists())))
        finishWrite();
}

void TForm5::btn1Click()
{
    moveBetween(listbox1, listbox2);
}

void TForm5::btn3Click()
{
    moveBetween(listbox2, listbox1);
}

void TForm5::btn7Click()
{
    // Substitution happens before the empty check, so a failed check still leaves the choosers
    // substituted.
    const RegionTexts region = initialisationRegions_->substitute();
    // An empty chosen list shows the required-field message and keeps the window open.
    if (listbox2->count() == 0) {
        dialogs::showMessage(kRequiredMessage);
        return;
    }
    initialiseDepartments(region, entriesOf(listbox2));
    // Form9 is null when the registry list window is not open, and then only this dialog closes.
    if (Form9)
        Form9->requery();
    dialogs::showMessage(QStringLiteral("导入成功！"));
    accept();
}

void TForm5::finishWrite()
{
    if (Form9)
        Form9->requery();
    accept();
}
