/*
 * Builds the login window and runs the start of the application from it. The constructor lays out
 * the controls, wires the buttons and both edits, then runs FormCreate, which opens the database
 * and makes sure an agency is registered before showing the window. btn1Click passes the typed
 * name and password to checkLogin. It then either tells why the login failed or hides itself and
 * shows the main window through the global Form1. Cancelling or closing the window ends the
 * application.
 */
#include "shell/login_window.h"

#include "base/termination.h"
#include "database/database.h"
#include "registry/own_agency.h"
#include "registry/own_agency_login.h"
#include "registry/registry_windows.h"
#include "shell/main_window.h"
#include "widgets/dialogs.h"
#include "widgets/form_layout.h"
#include "widgets/handler_guard.h"
#include "widgets/named_widget.h"
#include "widgets/window_fonts.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

using namespace casemoor;

// Set by the constructor; other code reaches the login window through this global.
TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : QWidget(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    Form2 = this;
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("Quillmere登录"));
    buildControls();
    // FormCreate must follow buildControls, because it writes Label3 and focuses edt1.
    FormCreate();
}

TForm2::~TForm2()
{
    // Cleared only while it still points here, so a newer window that took the global keeps it.
    if (Form2 == this)
        Form2 = nullptr;
}

void TForm2::buildControls()
{
    resize(616, 414);
    lbl3 = namedLabel(this, "lbl3", QStringLiteral("Quillmere"));
    resizeFont(lbl3, 21, true);
    lbl3->setAlignment(Qt::AlignCenter);
    Label2 = namedLabel(this, "Label2", QStringLiteral("当前使用机关："));
    Label3 = namedLabel(this, "Label3", QStringLiteral("当前使用单位："));
    Label3->setWordWrap(true); // a long agency name wraps instead of widening the window
    lbl1 = namedLabel(this, "lbl1", QStringLiteral("登录名:"));
    edt1 = namedEdit(this, "edt1");
    lbl2 = namedLabel(this, "lbl2", QStringLiteral("密  码:"));
    edt2 = namedEdit(this, "edt2", true);
    btn1 = named<QPushButton>(QStringLiteral("btn1"), QStringLiteral("登录"), this);
    btn1->setDefault(true);
    btn2 = named<QPushButton>(QStringLiteral("btn2"), QStringLiteral("取消"), this);
    Label1 = namedLabel(this, "Label1", QStringLiteral("2010年10月"));

    auto* agency = new QHBoxLayout;
    agency->addWidget(Label2);
    agency->addWidget(Label3, 1);
    auto* fields = new QGridLayout;
    fields->addWidget(lbl1, 0, 0);
    fields->addWidget(edt1, 0, 1);
    fields->addWidget(lbl2, 1, 0);
    fields->addWidget(edt2, 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn1);
    buttons->addWidget(btn2);
    buttons->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lbl3);
    layout->addLayout(agency);
    layout->addStretch();
    layout->addLayout(fields);
    layout->addLayout(buttons);
    layout->addStretch();
    for (const auto& line : {QStringLiteral("服务单位：各级人民政府法制工作机构"),
                             QStringLiteral("开发单位：Quillmere 开发组"), QStringLiteral("版权所有：Quillmere")}) {
        auto* label = new QLabel(line, this);
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    Label1->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label1);
    setStyleSheet(QStringLiteral("TForm2 { background: #eef3fa; } QLabel#lbl3 { color: #1d4e89; }"));

    onEvent(btn1, &QPushButton::clicked, this, &TForm2::btn1Click);
    onEvent(btn2, &QPushButton::clicked, this, &TForm2::btn2Click);
    // Enter in either edit logs in, as the default button would.
    onEvent(edt1, &QLineEdit::returnPressed, this, &TForm2::btn1Click);
    onEvent(edt2, &QLineEdit::returnPressed, this, &TForm2::btn1Click);
}

void TForm2::FormCreate()
{
    // An already open database is reused, not opened again.
    if (!db::isOpen())
        db::open(db::defaultPath());
    con1 = db::connection();
    // openRegistration is reached only when no agency is registered yet; if that yields no
    // registration either, the application ends.
    const bool registered = ownAgencyRegistered() || openRegistration();
    if (!registered) {
        terminateApplication();
        // Returning keeps the window from ever being shown while the application ends.
        return;
    }
    // A registration has just named the agency.
    FormShow();
    show();
    edt1->setFocus();
}

void TForm2::FormShow()
{
    Label3->setText(currentAgencyLine());
}

void TForm2::btn1Click()
{
    // Only Accepted leaves the window; each other outcome shows a message and keeps the typed
    // text.
    switch (checkLogin(edt1->text(), edt2->text())) {
    case LoginOutcome::NoAgency:
        dialogs::information(QStringLiteral("请先注册单位信息！"), QStringLiteral("信息！"));
        return;
    case LoginOutcome::EmptyName:
        dialogs::information(QStringLiteral("请输入用户名！"), QStringLiteral("信息！"));
        return;
    case LoginOutcome::Refused:
        dialogs::information(QStringLiteral("用户名或者是密码出错！"), QStringLiteral("信息！"));
        return;
    case LoginOutcome::Accepted:
        // Hidden rather than closed, since closeEvent would end the application.
        hide();
        if (Form1)
            Form1->show();
        return;
    }
}

void TForm2::btn2Click()
{
    terminateApplication();
}

void TForm2::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Closing from the title bar ends the application just as the cancel button does.
    terminateApplication();
}
