/*
 * Builds the Form11 dialog and drives the year summary. FormCreate fills the contact fields from
 * the own agency's first stored record. btn1Click checks the input, records the report year and
 * contacts, builds the summary of the chosen kind and opens its export window, which closes Form11
 * when the export is accepted. summaryYearOfForm11 lets other windows read the year from the open
 * Form11.
 */
#include "exchange/summary_window.h"

#include "exchange/open_summary_export.h"
#include "exchange/year_summary.h"
#include "model/agency_record_store.h"
#include "model/report_year.h"
#include "reports/entry_dialog.h"
#include "widgets/dialogs.h"
#include "widgets/form_layout.h"
#include "widgets/handler_guard.h"
#include "widgets/named_widget.h"
#include "widgets/text_field_limits.h"
#include "widgets/window_fonts.h"

#include <QGridLayout>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace casemoor;
using namespace casemoor::reports;

TForm11* Form11 = nullptr;

namespace {

const QString kRequiredMessage = u"必填项请您填写完整！"_s;

} // namespace

TForm11::TForm11(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form11"_s);
    setWindowTitle(u"生成上报数据 "_s);
    setFont(songti());
    resize(686, 491);
    buildControls();
    // FormCreate runs after buildControls because it writes into the edits that buildControls
    // creates.
    guarded([this] { FormCreate(); });
}

void TForm11::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    Label1 = named<QLabel>(u"Label1"_s, u"生成上报数据"_s, this);
    Label1->setFont(songti(19, true));
    Label1->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label1);

    auto* form = new QGridLayout;
    edt1 = named<QLineEdit>(u"edt1"_s, this);
    edt1->setMinimumWidth(320);
    addFieldRow(form, u"机关名称："_s, false, edt1);
    edt2 = named<QLineEdit>(u"edt2"_s, this);
    addFieldRow(form, u"机关负责人："_s, true, edt2);
    edt3 = named<QLineEdit>(u"edt3"_s, this);
    addFieldRow(form, u"机关填表人："_s, true, edt3);
    edt4 = named<QLineEdit>(u"edt4"_s, this);
    addFieldRow(form, u"机关电话："_s, false, edt4);
    // Caps the head, filler and phone edits at their TextField limits.
    limitTextFields({{edt2, TextField::Head}, {edt3, TextField::Filler}, {edt4, TextField::Phone}});
    edt5 = named<QLineEdit>(u"edt5"_s, this);
    addFieldRow(form, u"机关类型："_s, true, edt5);
    auto* kindPanel = new QWidget(this);
    rb3 = named<QRadioButton>(u"rb3"_s, u"行政复议"_s, kindPanel);
    rb4 = named<QRadioButton>(u"rb4"_s, u"行政应诉"_s, kindPanel);
    rb3->setChecked(true);
    addFieldRow(form, u"上报类型："_s, false, radioRow(kindPanel, {rb3, rb4}));
    cbb3 = named<QComboBox>(u"cbb3"_s, this);
    cbb3->setEditable(true);
    cbb3->addItems(TForm6::reportYearList());
    // The combo is editable, so "2010" shows as text even when the year list lacks it.
    cbb3->setCurrentText(u"2010"_s);
    addFieldRow(form, u"报表年度："_s, true, cbb3, nullptr, u"（注：选择生成报表的年度）"_s);
    layout->addLayout(form);

    lbl12 = named<QLabel>(u"lbl12"_s, u"*  为必填项"_s, this);
    lbl12->setStyleSheet(u"color: red;"_s);
    layout->addWidget(lbl12);
    layout->addStretch(1);

    btn1 = named<QPushButton>(u"btn1"_s, u"确定"_s, this);
    btn2 = named<QPushButton>(u"btn2"_s, u"取消"_s, this);
    layout->addLayout(buttonRow({btn1, btn2}));
    onEvent(btn1, &QPushButton::clicked, this, &TForm11::btn1Click);
    onEvent(btn2, &QPushButton::clicked, this, &TForm11::btn2Click);
}

void TForm11::FormCreate()
{
    const std::vector<StoredAgency> own = agencyRecords(EntryAgencyKind::Own);
    if (!own.empty()) {
        const AgencyRecord& r = own.front().record;
        edt1->setText(r.username);
        edt2->setText(r.head);
        edt3->setText(r.filler);
        edt4->setText(r.phone);
        edt5->setText(r.usertype);
    }
    // The agency name and type stay read-only even when no own record was found, which leaves them
    // empty.
    edt1->setReadOnly(true);
    edt5->setReadOnly(true);
}

QString TForm11::summaryYear() const
{
    return casemoor::exchange::summaryYear(cbb3->currentText());
}

void TForm11::btn1Click()
{
    using namespace casemoor::exchange;
    const SummaryContacts contacts{edt2->text(), edt3->text(), edt4->text()};
    // Incomplete contacts or year end the click with nothing saved.
    if (!summaryInputComplete(contacts, cbb3->currentText()))
        return;
    requireReportYear(summaryYear());
    // The contacts and the year are stored before the kind is checked, so they are kept even if
    // neither radio button is set.
    saveSummaryContacts(contacts);
    // rb3 starts checked, so nullptr arises only if the user has left neither button checked.
    const ReportKind* kind = rb3->isChecked() ? &reconsiderationKind() : rb4->isChecked() ? &litigationKind() : nullptr;
    if (!kind) {
        dialogs::information(kRequiredMessage);
        return;
    }
    // The export window opens only after the summary is built; an exception from buildYearSummary
    // keeps it closed.
    buildYearSummary(*kind, cbb3->currentText());
    openSummaryExportWindow(*kind);
}

void TForm11::btn2Click()
{
    reject();
}

QString casemoor::exchange::summaryYearOfForm11()
{
    return Form11 ? Form11->summaryYear() : QString();
}
