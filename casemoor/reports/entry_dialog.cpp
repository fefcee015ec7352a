/*
 * Runs the manual-entry dialog, in which the user picks an own or subordinate agency, edits its
 * contacts and picks a report kind and year. Choosing an agency kind reloads `records_` from the
 * agency store and refills the name combo. Picking a name moves `current_` and copies that
 * record's contacts into the three edits. Accept checks the required fields, saves the contacts,
 * records the entry agency kind and opens `Form8` or `Form7` modally before closing. Every close
 * path goes through `done`, which runs `FormClose` once.
 */
#include "reports/entry_dialog.h"

#include "model/report_year.h"
#include "reports/entry_window.h"
#include "widgets/change_notice.h"
#include "widgets/dialogs.h"
#include "widgets/handler_guard.h"
#include "widgets/modal_window.h"
#include "widgets/named_widget.h"
#include "widgets/text_field_limits.h"
#include "widgets/window_fonts.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

using namespace Qt::StringLiterals;
using namespace casemoor;
using namespace casemoor::reports;

// The entry windows read the year and agency from this pointer's combos; when it is null they get
// empty strings.
TForm6* Form6 = nullptr;

namespace {

const QString kRequiredMessage = u"必填项请您填写完整！"_s;
const QString kPickPrompt = u"请选择！"_s;

// Placed in column 2 of a form row by `addRow` when that row is required.
QLabel* redStar(QWidget* parent)
{
    auto* star = new QLabel(u"*"_s, parent);
    star->setStyleSheet(u"color: red;"_s);
    return star;
}

QLabel* note(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setStyleSheet(u"color: gray;"_s);
    return label;
}

} // namespace

// Thirteen years, 2009 through 2021 inclusive; `cbb3` is editable, so a year outside the list can
// still be typed.
QStringList TForm6::reportYearList()
{
    QStringList years;
    for (int y = 2009; y <= 2021; ++y)
        years << QString::number(y);
    return years;
}

// The controls must exist before `FormCreate`, because `rb1Click` clears the edits and fills
// `cbb1`.
TForm6::TForm6(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"Form6"_s);
    setWindowTitle(u"手工录入报表"_s);
    setFont(songti());
    resize(812, 520);
    buildControls();
    guarded([this] { FormCreate(); });
}

void TForm6::buildControls()
{
    auto* layout = new QVBoxLayout(this);
    Label7 = named<QLabel>(u"Label7"_s, u"填写录入报表所需信息"_s, this);
    resizeFont(Label7, 19, true);
    Label7->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label7);

    auto* form = new QGridLayout;
    int row = 0;
    // Lays out one form row: the caption right-aligned in column 0, the field in 1, the red star
    // in 2 and an optional note in 3. The shared `row` counter then moves on.
    auto addRow = [&](const QString& caption, QWidget* field, bool required, QWidget* extra = nullptr) {
        form->addWidget(new QLabel(caption, this), row, 0, Qt::AlignRight);
        form->addWidget(field, row, 1);
        if (required)
            form->addWidget(redStar(this), row, 2);
        if (extra)
            form->addWidget(extra, row, 3);
        ++row;
    };

    pnl1 = named<QWidget>(u"pnl1"_s, this);
    // Each choice with its note on a line of its own: side by side they
    // would widen the dialog past its 812 pixels.
    auto* kindLines = new QGridLayout(pnl1);
    kindLines->setContentsMargins(0, 0, 0, 0);
    rb1 = named<QRadioButton>(u"rb1"_s, u"本机关"_s, pnl1);
    rb2 = named<QRadioButton>(u"rb2"_s, u"下级机关"_s, pnl1);
    kindLines->addWidget(rb1, 0, 0);
    kindLines->addWidget(note(u"（注：本机关就是录入本机关数据）"_s, pnl1), 0, 1);
    kindLines->addWidget(rb2, 1, 0);
    kindLines->addWidget(note(u"（注：下级机关就是录入下级政府和政府部门数据）"_s, pnl1), 1, 1);
    kindLines->setColumnStretch(2, 1);
    auto* agencyGroup = new QButtonGroup(this);
    agencyGroup->addButton(rb1);
    agencyGroup->addButton(rb2);
    // This is checked before the `toggled` connections below exist, so it runs no handler;
    // `FormCreate` calls `rb1Click` itself.
    rb1->setChecked(true);
    addRow(u"录入机关类别："_s, pnl1, true);

    cbb1 = named<QComboBox>(u"cbb1"_s, this);
    // Editable here for the own-agency mode that starts the dialog; `rb2Click` makes it a
    // pick-only list.
    cbb1->setEditable(true);
    cbb1->setMinimumWidth(360);
    addRow(u"机关名称："_s, cbb1, false);

    edt1 = named<QLineEdit>(u"edt1"_s, this);
    addRow(u"机关负责人："_s, edt1, true);
    edt2 = named<QLineEdit>(u"edt2"_s, this);
    addRow(u"填表人："_s, edt2, true);
    edt3 = named<QLineEdit>(u"edt3"_s, this);
    addRow(u"电话："_s, edt3, false);
    limitTextFields({{edt1, TextField::Head}, {edt2, TextField::Filler}, {edt3, TextField::Phone}});

    auto* kindPanel = new QWidget(this);
    auto* reportLine = new QHBoxLayout(kindPanel);
    reportLine->setContentsMargins(0, 0, 0, 0);
    rb3 = named<QRadioButton>(u"rb3"_s, u"行政复议"_s, kindPanel);
    rb4 = named<QRadioButton>(u"rb4"_s, u"行政应诉"_s, kindPanel);
    reportLine->addWidget(rb3);
    reportLine->addWidget(rb4);
    reportLine->addStretch(1);
    auto* reportGroup = new QButtonGroup(this);
    reportGroup->addButton(rb3);
    reportGroup->addButton(rb4);
    rb3->setChecked(true);
    addRow(u"报表类型："_s, kindPanel, true);

    cbb3 = named<QComboBox>(u"cbb3"_s, this);
    cbb3->setEditable(true);
    cbb3->addItems(reportYearList());
    // The default must be one of the listed years for the combo to show it as a selected item.
    cbb3->setCurrentText(u"2010"_s);
    addRow(u"报表年度："_s, cbb3, true, note(u"（注：选择录入报表的年度）"_s, this));
    layout->addLayout(form);

    auto* legend = new QLabel(u"*   为必填项"_s, this);
    legend->setStyleSheet(u"color: red;"_s);
    layout->addWidget(legend);
    layout->addStretch(1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    btn1 = named<QPushButton>(u"btn1"_s, u"确定"_s, this);
    btn1->setDefault(true);
    btn2 = named<QPushButton>(u"btn2"_s, u"取消"_s, this);
    buttons->addWidget(btn1);
    buttons->addWidget(btn2);
    buttons->addStretch(1);
    layout->addLayout(buttons);

    // Like the original click, these run when a choice becomes selected.
    connect(rb1, &QRadioButton::toggled, this, [this](bool on) {
        // `toggled` fires on both buttons of the group when the choice switches, so testing `on`
        // runs only the newly chosen button's handler.
        if (on)
            guarded([this] { rb1Click(); });
    });
    connect(rb2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            guarded([this] { rb2Click(); });
    });
    // `rb1Click` and `rb2Click` block this combo's signals while they rebuild it, so this handler
    // only sees the user's own changes.
    onEvent(cbb1, &QComboBox::currentTextChanged, this, &TForm6::cbb1Change);
    onEvent(btn1, &QPushButton::clicked, this, &TForm6::btn1Click);
    // Cancel goes through `done`, so `FormClose` still announces a change.
    connect(btn2, &QPushButton::clicked, this, &QDialog::reject);
}

EntryAgencyKind TForm6::shownKind() const
{
    return rb2->isChecked() ? EntryAgencyKind::Subordinate : EntryAgencyKind::Own;
}

void TForm6::openRecords(EntryAgencyKind kind)
{
    // The first record becomes current whenever any record exists, even in subordinate mode where
    // nothing is shown as picked yet. An empty result leaves no current record, and `btn1Click`
    // then refuses.
    records_ = agencyRecords(kind);
    current_ = records_.empty() ? std::nullopt : std::optional<std::size_t>(0);
}

void TForm6::showCurrentRecord()
{
    // With no current record the edits keep whatever they hold.
    if (!current_)
        return;
    const AgencyRecord& r = records_[*current_].record;
    edt1->setText(r.head);
    edt2->setText(r.filler);
    edt3->setText(r.phone);
}

void TForm6::FormCreate()
{
    rb1Click();
}

// Clears the edits and rebuilds the combo with its signals blocked, so `cbb1Change` cannot run
// against the old `records_` before the reload. The first own record's name is then shown as typed
// text, with its contacts.
void TForm6::rb1Click()
{
    edt1->clear();
    edt2->clear();
    edt3->clear();
    const QSignalBlocker block(cbb1);
    cbb1->clear();
    cbb1->setEditable(true);
    openRecords(EntryAgencyKind::Own);
    if (current_)
        cbb1->setEditText(records_[*current_].record.username);
    showCurrentRecord();
}

// Subordinates are offered as a fixed list with nothing selected, so the placeholder shows and the
// edits stay empty until a name is picked.
void TForm6::rb2Click()
{
    const QSignalBlocker block(cbb1);
    cbb1->clear();
    cbb1->setEditable(false);
    cbb1->setPlaceholderText(kPickPrompt);
    edt1->clear();
    edt2->clear();
    edt3->clear();
    openRecords(EntryAgencyKind::Subordinate);
    for (const StoredAgency& a : records_)
        cbb1->addItem(a.record.username);
    // Under the blocker, so it fires no `cbb1Change`; the empty current text then fails the
    // required check until a pick is made.
    cbb1->setCurrentIndex(-1);
}

// Finds the record by exact `username`. A typed name that matches none leaves `current_` on the
// earlier record, so that record's contacts stay shown and are the ones saved.
void TForm6::cbb1Change()
{
    const QString name = cbb1->currentText();
    const auto it = std::find_if(records_.begin(), records_.end(),
                                 [&](const StoredAgency& a) { return a.record.username == name; });
    if (it != records_.end())
        current_ = static_cast<std::size_t>(it - records_.begin());
    showCurrentRecord();
}

void TForm6::btn1Click()
{
    // Tested untrimmed, as typed; a year of blanks alone is no year.
    const TypedYear year = readReportYear(cbb3->currentText());
    // The phone is the only optional field, matching the rows without a red star. A current record
    // is needed because the save writes by its id.
    if (cbb1->currentText().isEmpty() || year.input == YearInput::Missing || edt1->text().isEmpty() ||
        edt2->text().isEmpty() || !current_) {
        dialogs::information(kRequiredMessage);
        return;
    }
    // Only the year's text is passed on, once the blank case has been ruled out above.
    requireReportYear(year.text);
    const EntryAgencyKind kind = shownKind();
    saveAgencyContacts(kind, records_[*current_].id, edt1->text(), edt2->text(), edt3->text());
    // Reload and reselect by the combo text, so `records_` holds the contacts just saved.
    openRecords(kind);
    cbb1Change();
    // Set before the entry window is built, because its constructor reads the kind through
    // `currentEntryAgencyKind`, just as it reads year and agency from this dialog's combos.
    setCurrentEntryAgencyKind(kind);

    // `rb3` opens the reconsideration window `Form8`; `rb4` opens the litigation window `Form7`.
    if (rb3->isChecked())
        openModal(Form8);
    else
        openModal(Form7);
    // This comes after the modal entry window, so the combos still hold the chosen year and agency
    // while that window is built.
    accept();
}

void TForm6::done(int result)
{
    // Accept, reject and the close box all reach `done`. The `closed_` flag keeps a repeated call
    // from announcing twice.
    if (!closed_) {
        closed_ = true;
        guarded([this] { FormClose(); });
    }
    QDialog::done(result);
}

void TForm6::FormClose()
{
    announceChange();
}
