/*
 * Builds the main window: menus and a toolbar that open the program's other windows, and two tabs,
 * one per report kind. Each tab lists, for the year in its combo, the agencies that have reported
 * and those that have not. buildTabs builds both tabs from one table and stores each control both
 * in its named member and in tabs_, so the per-tab handlers forward to shared functions taking a
 * ReportTab. Year changes refill one tab's lists, and deleting a report reloads both tabs at the
 * default year. Quitting is confirmed once, and exitConfirmed_ keeps closeEvent from asking again.
 */
#include "shell/main_window.h"

#include "base/termination.h"
#include "database/database.h"
#include "exchange/hand_filled_import_window.h"
#include "exchange/subordinate_import_window.h"
#include "exchange/summary_window.h"
#include "model/received_reports.h"
#include "model/report_year.h"
#include "registry/registry_windows.h"
#include "reports/analysis_dialog.h"
#include "reports/entry_dialog.h"
#include "reports/finished_report_preview.h"
#include "widgets/dialogs.h"
#include "widgets/fitted_columns.h"
#include "widgets/form_layout.h"
#include "widgets/handler_guard.h"
#include "widgets/modal_window.h"
#include "widgets/named_widget.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

using namespace casemoor;

// Set by the constructor and cleared by the destructor while it still points here; the login
// window shows the main window through it.
TForm1* Form1 = nullptr;

namespace {

const QString kExitQuestion = QStringLiteral("您确认退出本系统吗？");
const QString kDeleteQuestion = QStringLiteral("您确认要删除当前机关的报表信息吗？");
// The year each combo opens on and the year FormCreate loads.
const QString kDefaultYear = QStringLiteral("2010");
// The combo lists every year from the first to the last listed one, inclusive; since it is
// editable, other typed years are read too.
constexpr int kFirstListedYear = 2009;
constexpr int kLastListedYear = 2021;

// Field names with their column captions; the reported list adds the report time, which the
// not-reported list has no column for.
std::vector<ListColumn> reportedColumns()
{
    return {{QStringLiteral("username"), QStringLiteral("机关名称")},
            {QStringLiteral("filltime"), QStringLiteral("上报时间")},
            {QStringLiteral("usertype"), QStringLiteral("机关类型")},
            {QStringLiteral("phone"), QStringLiteral("机关电话")}};
}

std::vector<ListColumn> notReportedColumns()
{
    return {{QStringLiteral("username"), QStringLiteral("机关名称")},
            {QStringLiteral("usertype"), QStringLiteral("机关类型")},
            {QStringLiteral("phone"), QStringLiteral("机关电话")}};
}

// Object names of one tab's controls.
struct TabNames {
    const char* year;
    const char* reportedGrid;
    const char* reportedQuery;
    const char* show;
    const char* remove;
    const char* missingGrid;
    const char* missingQuery;
};

struct TabWidgets {
    QComboBox* year;
    QTableView* reportedGrid;
    RecordListModel* reported;
    QPushButton* show;
    QPushButton* remove;
    QTableView* missingGrid;
    RecordListModel* missing;
};

QLabel* heading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

// A read-only list: cells never edit, a click selects whole rows and the row header is hidden.
QTableView* listGrid(const char* name, RecordListModel* model, QAbstractItemView::SelectionMode selection,
                     QWidget* parent)
{
    auto* grid = named<QTableView>(QLatin1String(name), parent);
    grid->setModel(model);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(selection);
    grid->verticalHeader()->hide();
    keepColumnsFitted(grid, 0);
    return grid;
}

TabWidgets buildTab(QWidget* page, const TabNames& names)
{
    TabWidgets w{};
    auto* layout = new QVBoxLayout(page);
    auto* yearRow = new QHBoxLayout;
    yearRow->addWidget(new QLabel(QStringLiteral("报表年度："), page));
    w.year = named<QComboBox>(QLatin1String(names.year), page);
    w.year->setEditable(true);
    // Typed years are never added to the list, which keeps its fixed range.
    w.year->setInsertPolicy(QComboBox::NoInsert);
    for (int y = kFirstListedYear; y <= kLastListedYear; ++y)
        w.year->addItem(QString::number(y));
    // Set before buildTabs connects currentTextChanged, so this fills no list.
    w.year->setEditText(kDefaultYear);
    yearRow->addWidget(w.year);
    yearRow->addWidget(new QLabel(QStringLiteral("（注：选择报表年度确定查看该年度报送情况）"), page));
    yearRow->addStretch();
    layout->addLayout(yearRow);

    layout->addWidget(heading(QStringLiteral("已上报机关"), page));
    w.reported = named<RecordListModel>(QLatin1String(names.reportedQuery), reportedColumns(), page);
    // Several reported rows may be selected, but showing and deleting act on the current row only.
    w.reportedGrid = listGrid(names.reportedGrid, w.reported, QAbstractItemView::ExtendedSelection, page);
    // Stretch factors 3 and 2 give the reported list three fifths of the spare height and the
    // other list two fifths.
    layout->addWidget(w.reportedGrid, 3);
    auto* buttons = new QHBoxLayout;
    w.show = named<QPushButton>(QLatin1String(names.show), QStringLiteral("显示当前机关的统计报表"), page);
    w.remove = named<QPushButton>(QLatin1String(names.remove), QStringLiteral("删除当前报表"), page);
    buttons->addWidget(w.show);
    buttons->addWidget(w.remove);
    buttons->addStretch();
    layout->addLayout(buttons);

    layout->addWidget(new QLabel(QStringLiteral("（注：下面显示没有上报机关）"), page));
    layout->addWidget(heading(QStringLiteral("未上报机关"), page));
    w.missing = named<RecordListModel>(QLatin1String(names.missingQuery), notReportedColumns(), page);
    w.missingGrid = listGrid(names.missingGrid, w.missing, QAbstractItemView::SingleSelection, page);
    layout->addWidget(w.missingGrid, 2);
    return w;
}

// A list opens on its first row, as a freshly opened query stands there.
void selectFirstRow(QTableView* grid)
{
    if (grid->model()->rowCount() > 0)
        grid->setCurrentIndex(grid->model()->index(0, 0));
}

} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quillmere"));
    resize(889, 688);
    // buildMenu must come first, because the toolbar reads the action pointers it fills.
    buildMenu();
    buildToolbar();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    lblTitle = titleLabel(central, "lblTitle", QStringLiteral("数据报送机关基本情况列表"));
    layout->addWidget(lblTitle);
    pgc1 = named<QTabWidget>(QStringLiteral("pgc1"), central);
    ts1 = namedPage(pgc1, "ts1");
    ts2 = namedPage(pgc1, "ts2");
    pgc1->addTab(ts1, QStringLiteral("行政复议案件统计报送管理   "));
    pgc1->addTab(ts2, QStringLiteral("行政应诉案件统计报送管理"));
    layout->addWidget(pgc1, 1);
    setCentralWidget(central);
    // The tab pages must exist before buildTabs lays controls on them.
    buildTabs();
    stat1 = named<QStatusBar>(QStringLiteral("stat1"), this);
    // A permanent label: menu status tips replace a shown message for good.
    auto* statusLine = new QLabel(QStringLiteral("行政复议、行政应诉案件统计报送系统"), stat1);
    stat1->addWidget(statusLine);
    setStatusBar(stat1);

    // FormCreate runs last because it reads tabs_, which buildTabs fills.
    guarded([this] { FormCreate(); });
}

TForm1::~TForm1()
{
    if (Form1 == this)
        Form1 = nullptr;
}

void TForm1::buildMenu()
{
    struct Item {
        // A reference to the member pointer, so add() stores the new action in that member.
        QAction*& action;
        const char* name;
        QString caption;
        void (TForm1::*handler)();
    };
    auto add = [this](QMenu* menu, const Item& item) {
        item.action = menu->addAction(item.caption);
        item.action->setObjectName(QLatin1String(item.name));
        onEvent(item.action, &QAction::triggered, this, item.handler);
    };
    QMenu* reports = menuBar()->addMenu(QStringLiteral("&1 报表管理"));
    QMenu* entry = reports->addMenu(QStringLiteral("&W 数据录入"));
    add(entry, {B2, "B2", QStringLiteral("&B 手工录入"), &TForm1::B2Click});
    add(entry, {S1, "S1", QStringLiteral("&S 导入下级报表"), &TForm1::S1Click});
    add(entry, {G1, "G1", QStringLiteral("&G 导入手工报表"), &TForm1::G1Click});
    add(reports, {N2, "N2", QStringLiteral("&R 生成上报数据"), &TForm1::N2Click});
    QMenu* exportMenu = menuBar()->addMenu(QStringLiteral("&2 数据导出"));
    add(exportMenu, {b1, "b1", QStringLiteral("&F 数据分类导出"), &TForm1::b1Click});
    QMenu* users = menuBar()->addMenu(QStringLiteral("&3 用户管理"));
    add(users, {U1, "U1", QStringLiteral("&U 修改本机关信息"), &TForm1::U1Click});
    add(users, {N3, "N3", QStringLiteral("&N 下级机关管理"), &TForm1::N3Click});
    // Quit sits on the menu bar itself, not inside a menu.
    N41 = menuBar()->addAction(QStringLiteral("&Q 退出"));
    N41->setObjectName(QStringLiteral("N41"));
    onEvent(N41, &QAction::triggered, this, &TForm1::N41Click);
}

void TForm1::buildToolbar()
{
    tlb1 = addToolBar(QStringLiteral("tlb1"));
    tlb1->setObjectName(QStringLiteral("tlb1"));
    tlb1->setMovable(false);
    // The buttons reuse the menu actions, so a button and its menu item trigger the same handler.
    for (QAction* action : {B2, S1, G1, N2, b1, U1, N3, N41}) {
        auto* button = new QToolButton(tlb1);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setFixedSize(108, 30);
        tlb1->addWidget(button);
    }
}

void TForm1::buildTabs()
{
    struct TabSpec {
        QWidget* page;
        const reports::ReportKind& kind;
        TabNames names;
        GridReport* report;
        QComboBox*& year;
        QTableView*& reportedGrid;
        RecordListModel*& reported;
        QPushButton*& show;
        QPushButton*& remove;
        QTableView*& missingGrid;
        RecordListModel*& missing;
        void (TForm1::*yearHandler)();
        void (TForm1::*showHandler)();
        void (TForm1::*deleteHandler)();
    };
    // Entry 0 is the reconsideration tab and entry 1 the litigation tab; the per-tab handlers
    // index tabs_ in the same order.
    const std::array<TabSpec, 2> specs{{
        {ts1,
         reports::reconsiderationKind(),
         {"cbb1", "dbgrd1", "qry1", "btn10", "btnscfy", "dbgrd4", "qry3"},
         &rmgrdrprtfy,
         cbb1,
         dbgrd1,
         qry1,
         btn10,
         btnscfy,
         dbgrd4,
         qry3,
         &TForm1::btnsc1Click,
         &TForm1::btn10Click,
         &TForm1::btnscfyClick},
        {ts2,
         reports::litigationKind(),
         {"cbb2", "dbgrd2", "qry2", "btn9", "btnsc2", "dbgrd3", "qry4"},
         &rmgrdrprtys,
         cbb2,
         dbgrd2,
         qry2,
         btn9,
         btnsc2,
         dbgrd3,
         qry4,
         &TForm1::btn12Click,
         &TForm1::btn9Click,
         &TForm1::btnsc2Click},
    }};
    for (std::size_t i = 0; i < specs.size(); ++i) {
        const TabSpec& s = specs[i];
        // Each control lands both in the member the spec refers to and in tabs_[i].
        const TabWidgets w = buildTab(s.page, s.names);
        s.year = w.year;
        s.reportedGrid = w.reportedGrid;
        s.reported = w.reported;
        s.show = w.show;
        s.remove = w.remove;
        s.missingGrid = w.missingGrid;
        s.missing = w.missing;
        tabs_[i] = ReportTab{&s.kind, w.year, w.reportedGrid, w.reported, w.missingGrid, w.missing, s.report};
        onEvent(w.year, &QComboBox::currentTextChanged, this, s.yearHandler);
        onEvent(w.show, &QPushButton::clicked, this, s.showHandler);
        // Double-clicking a reported row does what the show button does.
        onEvent(w.reportedGrid, &QTableView::doubleClicked, this, s.showHandler);
        onEvent(w.remove, &QPushButton::clicked, this, s.deleteHandler);
    }
}

void TForm1::fillLists(ReportTab& tab, const QString& year)
{
    tab.reported->setRows(reports::reportedAgencies(*tab.kind, year));
    selectFirstRow(tab.reportedGrid);
    tab.missing->setRows(reports::notReportedAgencies(*tab.kind, year));
    selectFirstRow(tab.missingGrid);
}

void TForm1::FormCreate()
{
    for (ReportTab& tab : tabs_) {
        // The blocker keeps setEditText from firing yearChanged, so the lists are filled only
        // once, below.
        const QSignalBlocker block(tab.year);
        tab.year->setEditText(kDefaultYear);
    }
    db::connection();
    // Both tabs reload at the default year, whatever year their combos showed before.
    for (ReportTab& tab : tabs_)
        fillLists(tab, kDefaultYear);
}

void TForm1::yearChanged(ReportTab& tab)
{
    const QString text = tab.year->currentText();
    const reports::TypedYear year = reports::readListedYear(text);
    // Only a text read as a year refills the lists, and they are filled with the year's text as
    // read, not the raw combo text.
    if (year.input == reports::YearInput::Year) {
        db::connection();
        fillLists(tab, year.text);
        return;
    }
    // Neither list of the tab may show another year than the combo.
    tab.reported->setRows({});
    tab.missing->setRows({});
    // This runs at every keystroke: a year still being typed is no mistake.
    if (year.input == reports::YearInput::Wrong)
        dialogs::error(reports::listedYearMessage(text));
}

void TForm1::showCurrentReport(ReportTab& tab)
{
    // Fields are taken from the current row by name: appeartime gives the report year and username
    // the agency.
    const int row = tab.reportedGrid->currentIndex().row();
    auto field = [&](const char* name) { return tab.reported->text(row, QLatin1String(name)); };
    const QString year = field("appeartime");
    const QString agency = field("username");
    const reports::ReportSigner signer{agency, field("unitspeople"), field("fillpeople"), field("phone"),
                                       field("filltime")};
    reports::previewFinishedReport(*tab.report, *tab.kind, tab.kind->mainWindowTemplate, year, agency, signer, this);
}

void TForm1::deleteCurrentReport(ReportTab& tab)
{
    const int row = tab.reportedGrid->currentIndex().row();
    // With no current row, or one past the end, nothing happens and nothing is asked.
    if (row < 0 || row >= tab.reported->rowCount())
        return;
    if (!dialogs::confirm(kDeleteQuestion))
        return;
    reports::deleteReceivedReport(*tab.kind, tab.reported->rows()[static_cast<std::size_t>(row)]);
    // Reloading resets both combos to the default year, not the year shown before the delete.
    FormCreate();
}

// The first tab's year handler; each handler below forwards to its shared function with the tab it
// belongs to.
void TForm1::btnsc1Click()
{
    yearChanged(tabs_[0]);
}

void TForm1::btn12Click()
{
    yearChanged(tabs_[1]);
}

void TForm1::btn10Click()
{
    showCurrentReport(tabs_[0]);
}

void TForm1::btn9Click()
{
    showCurrentReport(tabs_[1]);
}

void TForm1::btnscfyClick()
{
    deleteCurrentReport(tabs_[0]);
}

void TForm1::btnsc2Click()
{
    deleteCurrentReport(tabs_[1]);
}

void TForm1::B2Click()
{
    openModal(Form6);
}

void TForm1::S1Click()
{
    openModal(Form10);
}

void TForm1::G1Click()
{
    openModal(Form23);
}

void TForm1::N2Click()
{
    openModal(Form11);
}

void TForm1::b1Click()
{
    openModal(Form17);
}

void TForm1::U1Click()
{
    openOwnAgencyModification();
}

void TForm1::N3Click()
{
    openSubordinateRegistry();
}

void TForm1::N41Click()
{
    // Declining leaves every window open.
    if (!dialogs::confirm(kExitQuestion))
        return;
    // Quitting closes every window, this one too: it must not ask again.
    exitConfirmed_ = true;
    terminateApplication();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    // A close after N41Click's confirmation, or one caused by quitting, skips the question.
    if (exitConfirmed_ || dialogs::confirm(kExitQuestion)) {
        // Set here too, so any close that follows an accepted one does not ask again.
        exitConfirmed_ = true;
        event->accept();
        terminateApplication();
    } else {
        // Ignoring the event keeps the window open.
        event->ignore();
    }
}
