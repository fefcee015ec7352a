/*
 * Builds the analysis choice dialog and exposes its current choice to the analysis windows.
 * currentAnalysisScope reads that choice through the global Form17 and falls back to an empty
 * scope when Form17 is null. Confirming checks that a year was entered and passes it to
 * requireReportYear. It then opens Form18 (reconsideration) or Form19 (litigation) modally, and
 * only accepts once that call returns.
 */
#include "reports/analysis_dialog.h"

#include "model/report_year.h"
#include "reports/analysis_window.h"
#include "reports/entry_dialog.h"
#include "widgets/dialogs.h"
#include "widgets/form_layout.h"
#include "widgets/handler_guard.h"
#include "widgets/modal_window.h"
#include "widgets/named_widget.h"
#include "widgets/window_fonts.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace casemoor;
using namespace casemoor::reports;

// Null until assigned; currentAnalysisScope checks it before reading.
TForm17* Form17 = nullptr;

namespace {

const QString kYearRequired = u"必填项必须选择！"_s;

} // namespace

TForm17::TForm17(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form17"_s);
    setWindowTitle(u"导出数据属性选择"_s);
    setFont(songti());
    resize(600, 360);
    buildControls();
}

void TForm17::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel(u"导出数据属性选择"_s, this);
    title->setFont(songti(19, true));
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);

    auto* form = new QGridLayout;
    pnl1 = named<QWidget>(u"pnl1"_s, this);
    // Neither agency radio starts checked, so an untouched dialog yields a scope with no agency
    // type.
    rb1 = named<QRadioButton>(u"rb1"_s, u"政府"_s, pnl1);
    rb2 = named<QRadioButton>(u"rb2"_s, u"部门"_s, pnl1);
    addFieldRow(form, u"导出数据机关类型："_s, true, radioRow(pnl1, {rb1, rb2}), nullptr,
                u"（注：选择导出数据机关类型）"_s);
    auto* kindPanel = new QWidget(this);
    rb3 = named<QRadioButton>(u"rb3"_s, u"行政复议"_s, kindPanel);
    rb4 = named<QRadioButton>(u"rb4"_s, u"行政应诉"_s, kindPanel);
    // Reconsideration is preselected, so confirming without touching this row opens Form18.
    rb3->setChecked(true);
    addFieldRow(form, u"导出数据案件类型："_s, false, radioRow(kindPanel, {rb3, rb4}), nullptr,
                u"（注：选择导出数据案件类型）"_s);
    cbb3 = named<QComboBox>(u"cbb3"_s, this);
    // The box is editable, so a year missing from reportYearList can be typed; readReportYear
    // interprets the text.
    cbb3->setEditable(true);
    cbb3->addItems(TForm6::reportYearList());
    cbb3->setCurrentText(u"2010"_s);
    addFieldRow(form, u"选择导出数据的年度："_s, true, cbb3, nullptr, u"（注：选择导出数据的年度）"_s);
    layout->addLayout(form);
    auto* legend = new QLabel(u"*    为必填项"_s, this);
    legend->setStyleSheet(u"color: red;"_s);
    layout->addWidget(legend);
    layout->addStretch(1);

    btn1 = named<QPushButton>(u"btn1"_s, u"确定"_s, this);
    btn1->setDefault(true);
    btn2 = named<QPushButton>(u"btn2"_s, u"取消"_s, this);
    layout->addLayout(buttonRow({btn1, btn2}));
    onEvent(btn1, &QPushButton::clicked, this, &TForm17::btn1Click);
    connect(btn2, &QPushButton::clicked, this, &QDialog::reject);
}

AnalysisScope TForm17::analysisScope() const
{
    // agencyType stays nullopt when neither radio is checked; the analysis window then skips
    // building type totals.
    AnalysisScope scope{readReportYear(cbb3->currentText()).text, std::nullopt};
    if (rb1->isChecked())
        scope.agencyType = rb1->text();
    else if (rb2->isChecked())
        scope.agencyType = rb2->text();
    return scope;
}

AnalysisScope currentAnalysisScope()
{
    return Form17 ? Form17->analysisScope() : AnalysisScope{};
}

void TForm17::btn1Click()
{
    const TypedYear year = readReportYear(cbb3->currentText());
    // Only a missing year is rejected here; every other YearInput value goes on to
    // requireReportYear.
    if (year.input == YearInput::Missing) {
        dialogs::showMessage(kYearRequired);
        return;
    }
    requireReportYear(year.text);
    if (rb3->isChecked())
        openModal(Form18);
    else
        openModal(Form19);
    // Runs after the modal analysis window returns, closing the choice dialog.
    accept();
}
