/*
 * Implements the report entry window shared by both report kinds, and the two subclasses that
 * build it from the entry dialog's state. The constructor lays out the heading, the category
 * panels, a sheet that scrolls sideways and the buttons. In that sheet, the ruled header, the
 * value edits and the saved-row grid all use `columnWidths_`. `FormCreate` then locates the agency
 * record into `target_` and loads the grid. Clicking a panel fills the edits from its saved row.
 * Save, delete and generate go through the entry store and reload `gridRows_`, which the panel
 * colours and the delete index into. An event filter screens typed and input-method characters.
 */
#include "reports/entry_window.h"

#include "model/agency_record_store.h"
#include "model/category_list.h"
#include "model/report_data_error.h"
#include "model/report_generation.h"
#include "model/report_values.h"
#include "model/text_trim.h"
#include "reports/entry_dialog.h"
#include "reports/entry_key_filter.h"
#include "reports/open_report_output.h"
#include "reports/ruled_header.h"
#include "reports/value_column_widths.h"
#include "widgets/dialogs.h"
#include "widgets/handler_guard.h"
#include "widgets/named_widget.h"
#include "widgets/sheet_scroll.h"
#include "widgets/small_screen.h"
#include "widgets/window_fonts.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <numeric>

using namespace Qt::StringLiterals;
using namespace casemoor;

TForm8* Form8 = nullptr;
TForm7* Form7 = nullptr;

namespace casemoor::reports {

namespace {

// The width of the category column: the header's corner cell, `edt1` and grid column 0.
constexpr int kEntryCornerWidth = 130;
constexpr int kEntryPanelsPerRow = 9;

const QString kDeleteQuestion = u"您确定要删除选中的这条数据信息吗？"_s;
const QString kEmptyGridMessage = u"没有可删除的数据！"_s;

QLabel* noteLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setFont(songti());
    return label;
}

// Throws when the agency has no record; `FormCreate` lets it escape, so the constructor disables
// the buttons.
AgencyRecord locateAgency(EntryAgencyKind entryKind, const QString& agencyText)
{
    const auto found = findAgency(entryKind, agencyText);
    if (!found)
        throw ReportDataError(u"找不到录入机关的记录！"_s);
    return found->record;
}

QString fieldText(const QSqlRecord& r, const QString& name)
{
    return r.value(name).toString();
}

} // namespace

// `target_` starts with the kind, the trimmed year and an empty agency; `FormCreate` fills in the
// agency.
ReportEntryWindow::ReportEntryWindow(const ReportKind& kind, const QString& year, const QString& agencyText,
                                     EntryAgencyKind entryKind, QWidget* parent)
    : QDialog(parent),
      target_{&kind, trimControl(year), {}},
      entryKind_(entryKind)
{
    setObjectName(kind.entryWindow);
    setWindowTitle(kind.entryCaption);
    setFont(songti());
    resize(kWidestWindow, kTallestWindow);

    // Tight spacing leaves the saved rows room under the tall ruled header
    // on a window that fits a 768-pixel screen.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->setSpacing(2);
    buildHeading(this, layout);
    buildCategoryBlock(this, layout);
    // The saved rows sit under the value row, column for column, and scroll
    // sideways with the header, so the window keeps the screen's width.
    auto* sheet = new QWidget;
    auto* sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    sheetLayout->setSpacing(2);
    sheetLayout->addWidget(buildEntryRow(), 0, Qt::AlignLeft);
    buildGrid(sheet, sheetLayout);
    layout->addWidget(sideScrolling(sheet, this), 1);
    buildButtons(this, layout);

    // Hidden carriers of the year, the agency and the clicked panel.
    edt2 = named<QLineEdit>(u"edt2"_s, target_.year, this);
    edt3 = named<QLineEdit>(u"edt3"_s, agencyText, this);
    panelNameEdit = named<QLineEdit>(kind.panelNameEdit, this);
    for (QLineEdit* hidden : {edt2, edt3, panelNameEdit})
        hidden->hide();

    // Without its agency record the window must not write anything.
    if (!guarded([this] { FormCreate(); }))
        for (QPushButton* b : {btn1, btn2, btn3})
            b->setEnabled(false);
    // Enter belongs to the edits (the key filters accept it), never to a button.
    for (QPushButton* b : {btn1, btn2, btn3})
        b->setAutoDefault(false);
}

void ReportEntryWindow::buildHeading(QWidget* parent, QVBoxLayout* layout)
{
    pnl46 = named<QLabel>(u"pnl46"_s, kind().title, parent);
    pnl46->setAlignment(Qt::AlignCenter);
    pnl46->setFont(songti(19, true));
    pnl46->setAutoFillBackground(true);
    pnl46->setStyleSheet(u"background-color: #d4e3f7;"_s);
    pnl46->setFixedHeight(34);
    layout->addWidget(pnl46);
}

// The agency and the category panels on the left; the official form's
// heading and the save button on the right, beside them rather than above,
// so the window keeps its height for the header and the saved rows.
void ReportEntryWindow::buildCategoryBlock(QWidget* parent, QVBoxLayout* layout)
{
    auto* left = new QVBoxLayout;
    Label160 = named<QLabel>(u"Label160"_s, u"（单位名称）"_s, parent);
    Label160->setStyleSheet(u"color: red;"_s);
    Label160->setFont(songti(14, true));
    left->addWidget(Label160);

    auto* panels = new QHBoxLayout;
    auto* side = new QLabel(verticalText(u"行政管理类别"_s), parent);
    side->setAlignment(Qt::AlignCenter);
    panels->addWidget(side);
    pnl1 = named<QWidget>(u"pnl1"_s, parent);
    auto* grid = new QGridLayout(pnl1);
    grid->setSpacing(2);
    grid->setContentsMargins(0, 0, 0, 0);
    // Panels are named from `pnl2` up because `pnl1` is their container. `btn1Click` finds a panel
    // again by that name through `findChild`.
    for (int i = 1; i <= kCategoryCount; ++i) {
        auto* p = named<CategoryPanel>(u"pnl"_s + QString::number(i + 1), categoryName(i), pnl1);
        connect(p, &CategoryPanel::clicked, this, [this, p] { guarded([&] { pnl2Click(p); }); });
        categoryPanels.push_back(p);
    }
    placeCategoryPanels(grid, categoryPanels, kEntryPanelsPerRow);
    panels->addWidget(pnl1);
    left->addLayout(panels);

    auto* right = new QVBoxLayout;
    QStringList heading;
    if (kind().showsFormNumber)
        heading << u"表    号：司复统1表"_s;
    heading << u"制表机关：Quorvane"_s << u"批准机关：国家统计局"_s << u"批准文号：国统制[2010]103号"_s
            << u"有效期至：2012年8月26日"_s;
    for (const QString& text : heading)
        right->addWidget(noteLabel(text, parent));
    right->addStretch(1);
    btn1 = named<QPushButton>(u"btn1"_s, u"保存该条信息"_s, parent);
    btn1->setFont(songti(19, true));
    onEvent(btn1, &QPushButton::clicked, this, &ReportEntryWindow::btn1Click);
    right->addWidget(btn1);

    auto* line = new QHBoxLayout;
    line->addLayout(left);
    line->addStretch(1);
    line->addLayout(right);
    layout->addLayout(line);
    layout->addWidget(noteLabel(u"（注：请先选择行政管理类别录入/修改相应的数据，然后保存。）"_s, parent));
}

QWidget* ReportEntryWindow::buildEntryRow()
{
    auto* row = new QWidget;
    // Computed once, so the header, the edits and the grid columns all line up.
    columnWidths_ = valueColumnWidths(kind(), *this, font(), kSheetCountDigits);
    auto* header = new RuledHeader(kind(), kEntryCornerWidth, columnWidths_, row);
    header->move(0, 0);
    // The edits start one pixel up, on the header's bottom rule, and each is one pixel wider than
    // its column, so neighbouring borders overlap instead of doubling.
    const int y = header->height() - 1;
    constexpr int editHeight = 24;

    edt1 = named<QLineEdit>(u"edt1"_s, row);
    // Read-only because the category comes only from a panel click, and `btn1Click` saves under
    // this text.
    edt1->setReadOnly(true);
    edt1->setGeometry(0, y, kEntryCornerWidth + 1, editHeight);
    for (const ValueColumn& c : kind().columns) {
        auto* e = named<QLineEdit>(c.editName(), row);
        e->setToolTip(c.captionPath.join(u" / "_s));
        // Column numbers are 1-based, and the header's columns are indexed from 0.
        e->setGeometry(header->columnX(c.number - 1), y, header->columnWidth(c.number - 1) + 1, editHeight);
        e->setTextMargins(0, 0, 0, 0);
        // Routes key presses and input-method events of each value edit to `eventFilter`.
        e->installEventFilter(this);
        valueEdits.push_back(e);
    }
    // A fixed size lets the sheet's left alignment and sideways scrolling use the header's full
    // width.
    row->setFixedSize(header->width(), y + editHeight);
    return row;
}

void ReportEntryWindow::buildGrid(QWidget* parent, QVBoxLayout* layout)
{
    layout->addWidget(noteLabel(u"以下是已保存的报表信息在线下面"_s, parent));
    gridModel_ = new QStandardItemModel(this);
    dbgrd1 = named<QTableView>(u"dbgrd1"_s, parent);
    dbgrd1->setModel(gridModel_);
    dbgrd1->horizontalHeader()->hide();
    dbgrd1->verticalHeader()->hide();
    dbgrd1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrd1->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrd1->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrd1->horizontalHeader()->setMinimumSectionSize(kNarrowestValueColumn);
    dbgrd1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    dbgrd1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    const int frame = dbgrd1->frameWidth();
    const int values = std::accumulate(columnWidths_.begin(), columnWidths_.end(), 0);
    // The corner width, plus the value widths, both frames, the vertical scroll bar and one pixel.
    // For example, values 1000, frame 1 and bar 17 give 130+1000+2+17+1 = 1150. There is no
    // horizontal bar because the outer sheet scrolls sideways.
    dbgrd1->setFixedWidth(kEntryCornerWidth + values + 2 * frame + dbgrd1->verticalScrollBar()->sizeHint().width() + 1);
    dbgrd1->verticalHeader()->setDefaultSectionSize(dbgrd1->fontMetrics().height() + 8);
    dbgrd1->setMinimumHeight(60);
    layout->addWidget(dbgrd1, 1, Qt::AlignLeft);
}

void ReportEntryWindow::buildButtons(QWidget* parent, QVBoxLayout* layout)
{
    auto* line = new QHBoxLayout;
    line->addWidget(noteLabel(u"（注：选择数据列表后删除该条记录）"_s, parent));
    btn3 = named<QPushButton>(u"btn3"_s, u"删除"_s, parent);
    onEvent(btn3, &QPushButton::clicked, this, &ReportEntryWindow::btn3Click);
    line->addWidget(btn3);
    line->addStretch(1);
    generationNote = noteLabel(u"（注：生成报表可查看下载）"_s, parent);
    generationNote->setObjectName(kind().generationNoteLabel);
    line->addWidget(generationNote);
    btn2 = named<QPushButton>(u"btn2"_s, u"生成报表"_s, parent);
    onEvent(btn2, &QPushButton::clicked, this, &ReportEntryWindow::btn2Click);
    line->addWidget(btn2);
    layout->addLayout(line);
}

void ReportEntryWindow::FormCreate()
{
    target_.agency = locateAgency(entryKind_, edt3->text());
    // Rows are stored under the record's name, whatever was typed.
    edt3->setText(target_.agency.username);
    const QString& label = target_.agency.storedLabel;
    Label160->setText(u"（"_s + label + u"）"_s);
    generationNote->setText(u"（注：生成"_s + label + u"录入的统计报表）"_s);
    refreshGrid();
    colourSavedPanels();
}

void ReportEntryWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Only shows requested by the program queue `FormShow`, not ones the window system makes.
    // Queuing lets the message box appear after the window is visible.
    if (!event->spontaneous())
        QMetaObject::invokeMethod(
            this, [this] { guarded([this] { FormShow(); }); }, Qt::QueuedConnection);
}

void ReportEntryWindow::FormShow()
{
    // Set by `btn2Click`, so a show that is still queued after generation does nothing.
    if (closing_)
        return;
    refreshGrid();
    dialogs::showMessage(kind().activationMessage(target_.year));
    QPalette p = btn1->palette();
    p.setColor(QPalette::ButtonText, Qt::red);
    btn1->setPalette(p);
    colourSavedPanels();
}

void ReportEntryWindow::refreshGrid()
{
    // The model's `clear` removes the columns too, so the widths below are applied again on every
    // reload. With no rows there are no columns to size.
    gridRows_ = entryGridRows(target_);
    gridModel_->clear();
    for (const QSqlRecord& r : gridRows_) {
        QList<QStandardItem*> items{new QStandardItem(fieldText(r, u"tcomtype"_s))};
        for (const ValueColumn& c : kind().columns)
            items << new QStandardItem(valueText(r.value(c.name)));
        gridModel_->appendRow(items);
    }
    // Column for column under the corner cell and the value edits.
    dbgrd1->setColumnWidth(0, kEntryCornerWidth);
    for (int column = 1; column <= kind().valueCount(); ++column)
        dbgrd1->setColumnWidth(column, columnWidths_[static_cast<std::size_t>(column - 1)]);
    // Preselecting the first row gives `btn3Click` a target when nothing is clicked.
    if (!gridRows_.empty())
        dbgrd1->selectRow(0);
}

void ReportEntryWindow::colourSavedPanels()
{
    // Only colours panels that have a saved row, matching on the trimmed `tcomtype`; other panels
    // keep their colour.
    for (const QSqlRecord& r : gridRows_)
        if (CategoryPanel* p = panel(trimControl(fieldText(r, u"tcomtype"_s))))
            p->setColour(kSavedPanelColour);
}

CategoryPanel* ReportEntryWindow::panel(const QString& category) const
{
    for (CategoryPanel* p : categoryPanels)
        if (p->text() == category)
            return p;
    return nullptr;
}

void ReportEntryWindow::pnl2Click(CategoryPanel* clicked)
{
    // The panel's object name is kept so `btn1Click` can recolour this panel after a save.
    edt1->setText(clicked->text());
    panelNameEdit->setText(clicked->objectName());
    for (std::size_t i = 0; i < gridRows_.size(); ++i) {
        // Compares the stored `tcomtype` as it stands. When no row matches, the edits are cleared
        // for a new row.
        if (fieldText(gridRows_[i], u"tcomtype"_s) == edt1->text()) {
            dbgrd1->selectRow(static_cast<int>(i));
            fillEdits(&gridRows_[i]);
            return;
        }
    }
    fillEdits(nullptr);
}

void ReportEntryWindow::fillEdits(const QSqlRecord* row)
{
    for (const ValueColumn& c : kind().columns)
        valueEdit(c.number)->setText(row ? valueText(row->value(c.name)) : QString());
}

void ReportEntryWindow::btn1Click()
{
    QStringList texts;
    // The texts go in value-column order, value 1 first, as `valueEdits` was built.
    for (QLineEdit* e : valueEdits)
        texts << e->text();
    // A text that is not a number throws: the error box, nothing written.
    const SaveOutcome outcome = saveEntryRow(target_, edt1->text(), texts);
    if (outcome.result == SaveResult::Saved) {
        const QString name = panelNameEdit->text();
        // An empty name is tested first because `findChild` with an empty name would match any
        // `CategoryPanel`.
        if (auto* p = name.isEmpty() ? nullptr : findChild<CategoryPanel*>(name))
            p->setColour(kSavedPanelColour);
    } else {
        dialogs::showMessage(outcome.message);
    }
    // Refreshed on every outcome, so the grid always shows what is stored.
    refreshGrid();
}

int ReportEntryWindow::selectedGridRow() const
{
    const QModelIndexList rows = dbgrd1->selectionModel()->selectedRows();
    // With nothing selected this falls back to the first row. `btn3Click` has already ruled out an
    // empty grid, so that row exists.
    return rows.isEmpty() ? 0 : rows.front().row();
}

void ReportEntryWindow::btn3Click()
{
    if (gridRows_.empty()) {
        dialogs::error(kEmptyGridMessage);
        return;
    }
    // The row is copied and its category read before the delete, so the panel can still be
    // recoloured afterwards.
    const QSqlRecord row = gridRows_[static_cast<std::size_t>(selectedGridRow())];
    const QString category = trimControl(fieldText(row, u"tcomtype"_s));
    if (!dialogs::confirm(kDeleteQuestion))
        return;
    deleteEntryRow(kind(), row.value(u"id"_s).toLongLong());
    if (CategoryPanel* p = panel(category))
        p->setColour(kDeletedPanelColour);
    refreshGrid();
}

void ReportEntryWindow::btn2Click()
{
    // A failure throws before the output window: the entry window stays open.
    generateReport(target_, entryKind_, QDate::currentDate());
    // Set before the output window opens, so a later `FormShow` returns at once.
    closing_ = true;
    openReportOutputWindow(kind());
    close();
}

void ReportEntryWindow::edt4KeyPress(QLineEdit*, QChar& key)
{
    // A null character tells `eventFilter` to swallow the key.
    if (!acceptsCountChar(key))
        key = QChar();
}

void ReportEntryWindow::edt50KeyPress(QLineEdit* sender, QChar& key)
{
    if (!acceptsAmountChar(sender->text(), key))
        key = QChar();
}

bool ReportEntryWindow::isAmountEdit(const QLineEdit* edit) const
{
    // Only a kind with an amount column has an amount edit; the edits are matched by object name.
    return kind().amountColumn() && edit->objectName() == kind().amountColumn()->editName();
}

QString ReportEntryWindow::filterCommitted(QLineEdit* edit, const QString& committed) const
{
    QString kept;
    for (const QChar c : committed) {
        // Each character is tested against the edit's text plus what has been kept so far, so one
        // commit cannot add a second point. Committing "1.2.3" to an empty amount edit keeps
        // "1.23".
        const bool accepted = isAmountEdit(edit) ? acceptsAmountChar(edit->text() + kept, c) : acceptsCountChar(c);
        // Backspace, tab and enter pass the key test but must not be inserted as text.
        if (accepted && c.unicode() >= 32)
            kept += c;
    }
    return kept;
}

// Esc would reject the dialog and lose the typed row: the window closes by
// its close box or by generation only.
void ReportEntryWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

bool ReportEntryWindow::eventFilter(QObject* watched, QEvent* event)
{
    auto* edit = qobject_cast<QLineEdit*>(watched);
    if (edit && event->type() == QEvent::InputMethod)
        return filterInputMethod(edit, static_cast<QInputMethodEvent*>(event)) || QDialog::eventFilter(watched, event);
    if (event->type() != QEvent::KeyPress)
        return QDialog::eventFilter(watched, event);
    const auto* key = static_cast<QKeyEvent*>(event);
    const QString text = key->text();
    // Only typed characters are filtered; shortcuts (paste included) pass.
    if (!edit || text.size() != 1 || (key->modifiers() & Qt::ControlModifier))
        return QDialog::eventFilter(watched, event);
    QChar c = text.front();
    // Control characters that the count test refuses, such as Esc, pass through unfiltered. Esc
    // then reaches `keyPressEvent`, which ignores it.
    if (c.unicode() < 32 && !acceptsCountChar(c))
        return QDialog::eventFilter(watched, event);
    if (isAmountEdit(edit))
        edt50KeyPress(edit, c);
    else
        edt4KeyPress(edit, c);
    if (c.isNull())
        return true;
    return QDialog::eventFilter(watched, event);
}

// Text an input method commits (the usual way Chinese users type) meets the
// same filter as typed keys; the composition shown meanwhile is left alone.
bool ReportEntryWindow::filterInputMethod(QLineEdit* edit, QInputMethodEvent* event)
{
    const QString committed = event->commitString();
    const QString kept = filterCommitted(edit, committed);
    if (kept == committed)
        return false;
    // The copy keeps the preedit text and attributes and changes only the commit string. It passes
    // this filter again, and since filtering is stable on its own output it goes straight through.
    QInputMethodEvent filtered(event->preeditString(), event->attributes());
    filtered.setCommitString(kept, event->replacementStart(), event->replacementLength());
    QCoreApplication::sendEvent(edit, &filtered);
    return true;
}

} // namespace casemoor::reports

namespace {

QString dialogYear()
{
    // An empty year or agency fails later, when `locateAgency` cannot find the record.
    return Form6 ? Form6->cbb3->currentText() : QString();
}

QString dialogAgency()
{
    return Form6 ? Form6->cbb1->currentText() : QString();
}

} // namespace

// Uses the entry agency kind that the entry dialog's `btn1Click` set just before opening this
// window.
TForm8::TForm8(QWidget* parent)
    : ReportEntryWindow(casemoor::reports::reconsiderationKind(), dialogYear(), dialogAgency(),
                        casemoor::reports::currentEntryAgencyKind(), parent)
{}

TForm7::TForm7(QWidget* parent)
    : ReportEntryWindow(casemoor::reports::litigationKind(), dialogYear(), dialogAgency(),
                        casemoor::reports::currentEntryAgencyKind(), parent)
{}
