#include "shell/main_window.h"

#include "platform/dialogs.h"
#include "platform/handler_guard.h"
#include "platform/modal_window.h"
#include "reports/entry_dialog.h"
#include "platform/termination.h"
#include "registry/registry_windows.h"

#include <QCloseEvent>
#include <QMenuBar>
#include <QToolButton>
#include <QVBoxLayout>

using namespace casemoor;

TForm1* Form1 = nullptr;

namespace {

const QString kExitQuestion = QStringLiteral("您确认退出本系统吗？");

}  // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    Form1 = this;
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Quillmere"));
    resize(889, 688);
    buildMenu();
    buildToolbar();

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    lblTitle = new QLabel(QStringLiteral("数据报送机关基本情况列表"), central);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    lblTitle->setAlignment(Qt::AlignCenter);
    QFont font = lblTitle->font();
    font.setBold(true);
    font.setPointSize(font.pointSize() + 4);
    lblTitle->setFont(font);
    layout->addWidget(lblTitle);
    pgc1 = new QTabWidget(central);
    pgc1->setObjectName(QStringLiteral("pgc1"));
    ts1 = new QWidget(pgc1);
    ts1->setObjectName(QStringLiteral("ts1"));
    ts2 = new QWidget(pgc1);
    ts2->setObjectName(QStringLiteral("ts2"));
    pgc1->addTab(ts1, QStringLiteral("行政复议案件统计报送管理   "));
    pgc1->addTab(ts2, QStringLiteral("行政应诉案件统计报送管理"));
    layout->addWidget(pgc1, 1);
    setCentralWidget(central);
    stat1 = new QStatusBar(this);
    stat1->setObjectName(QStringLiteral("stat1"));
    stat1->showMessage(QStringLiteral("行政复议、行政应诉案件统计报送系统"));
    setStatusBar(stat1);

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
    N41 = menuBar()->addAction(QStringLiteral("&Q 退出"));
    N41->setObjectName(QStringLiteral("N41"));
    onEvent(N41, &QAction::triggered, this, &TForm1::N41Click);
}

void TForm1::buildToolbar()
{
    tlb1 = addToolBar(QStringLiteral("tlb1"));
    tlb1->setObjectName(QStringLiteral("tlb1"));
    tlb1->setMovable(false);
    for (QAction* action : {B2, S1, G1, N2, b1, U1, N3, N41}) {
        auto* button = new QToolButton(tlb1);
        button->setDefaultAction(action);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setFixedSize(108, 30);
        tlb1->addWidget(button);
    }
}

void TForm1::FormCreate() {}

void TForm1::B2Click()
{
    openModal(Form6);
}

void TForm1::S1Click() {}

void TForm1::G1Click() {}

void TForm1::N2Click() {}

void TForm1::b1Click() {}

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
    if (dialogs::confirm(kExitQuestion))
        terminateApplication();
}

void TForm1::closeEvent(QCloseEvent* event)
{
    if (dialogs::confirm(kExitQuestion)) {
        event->accept();
        terminateApplication();
    } else {
        event->ignore();
    }
}
