/*
 * Builds the Form10 dialog, whose one button asks for an Excel file and runs the subordinate
 * import through runImport. The outcome decides whether the dialog is accepted or replaced.
 */
#include "exchange/subordinate_import_window.h"

#include "exchange/import_run.h"
#include "exchange/subordinate_import.h"
#include "widgets/dialogs.h"
#include "widgets/handler_guard.h"
#include "widgets/modal_window.h"
#include "widgets/named_widget.h"
#include "widgets/window_fonts.h"

#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace casemoor;
using namespace casemoor::reports;

TForm10* Form10 = nullptr;

TForm10::TForm10(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form10"_s);
    setWindowTitle(u"导入下级报表 "_s);
    resize(537, 312);
    auto* layout = new QVBoxLayout(this);
    Label1 = named<QLabel>(u"Label1"_s, u"导入下级行政复议、应诉案件统计报表"_s, this);
    Label1->setFont(songti(19));
    Label1->setAlignment(Qt::AlignCenter);
    btn1 = named<QPushButton>(u"btn1"_s, u"导入下级机关上报的报表文件"_s, this);
    btn1->setFont(songti(16));
    Label2 = named<QLabel>(u"Label2"_s, u"（注：只能导入下级机关上报的统计报表，用于数据汇总）"_s, this);
    Label2->setFont(songti(12));
    Label2->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label1);
    layout->addStretch(1);
    layout->addWidget(btn1, 0, Qt::AlignCenter);
    layout->addWidget(Label2);
    layout->addStretch(1);
    onEvent(btn1, &QPushButton::clicked, this, &TForm10::btn1Click);
}

void TForm10::btn1Click()
{
    const auto path = dialogs::openFileName(windowTitle(), u"Excel文件(*.xlsx *.xls)"_s);
    // A cancelled file dialog leaves the window open and imports nothing.
    if (!path)
        return;
    // The lambda captures path by reference, and runImport calls it before returning.
    const auto end = exchange::runImport([&] { return exchange::importSubordinateWorkbook(*path); });
    if (end == exchange::ImportEnd::Succeeded) {
        accept();
        return;
    }
    // A failure rejects this window and opens Form10 again modally, giving the user a fresh
    // window.
    reject();
    openModal(Form10);
}
