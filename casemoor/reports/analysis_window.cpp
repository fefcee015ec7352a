/*
 * Implements the analysis window shared by TForm18 and TForm19. It shows a title, a block of
 * clickable category panels, a ruled header over a read-only grid, and a button that opens the
 * print window. The kind and scope are fixed at construction, and the TForm subclasses take the
 * scope from Form17. FormCreate sets the title, builds type totals when an agency type was chosen,
 * and shows the total category. A panel click stores its category in the hidden edt2 for the print
 * windows and reloads the grid; column widths are reapplied after every reload.
 */
#include "reports/analysis_window.h"

#include "database/agency_table_columns.h"
#include "model/category_list.h"
#include "reports/analysis_dialog.h"
#include "reports/analysis_print_window.h"
#include "reports/ruled_header.h"
#include "reports/value_column_widths.h"
#include "widgets/handler_guard.h"
#include "widgets/modal_window.h"
#include "widgets/named_widget.h"
#include "widgets/sheet_scroll.h"
#include "widgets/small_screen.h"
#include "widgets/window_fonts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>

using namespace Qt::StringLiterals;

TForm18* Form18 = nullptr;
TForm19* Form19 = nullptr;

namespace casemoor::reports {

namespace {

// Width of the agency-name column, used both for the header's corner cell and for grid column 0.
constexpr int kCornerWidth = 130;
// Eleven panels per grid row before wrapping.
constexpr int kPanelsPerRow = 11;

// What the twins do not share beyond the report kind.
struct AnalysisWindowLook {
    ReportKindId kind;
    const char* objectName;
    bool sideCaption; // the red vertical caption beside the category panels
};

// The litigation window has no side caption.
constexpr AnalysisWindowLook kLooks[] = {
    {ReportKindId::Reconsideration, "Form18", true},
    {ReportKindId::Litigation, "Form19", false},
};

const AnalysisWindowLook& lookOf(const ReportKind& kind)
{
    for (const AnalysisWindowLook& look : kLooks)
        if (look.kind == kind.id)
            return look;
    // A kind missing from kLooks falls back to the reconsideration look.
    return kLooks[0];
}

// Category i sits on panel pnl(i+1); the total on pnl47.
QString panelName(int index)
{
    // For example index 1 gives pnl2 and index 3 gives pnl4, while kTotalCategoryIndex always maps
    // to pnl47.
    return u"pnl"_s + QString::number(index == kTotalCategoryIndex ? 47 : index + 1);
}

std::vector<ListColumn> gridColumns(const ReportKind& kind)
{
    // The label column comes first, uncaptioned, so value column i of the kind lands in grid
    // column i+1.
    std::vector<ListColumn> columns{{db::kAgencyLabelColumn, QString()}};
    for (const ValueColumn& c : kind.columns)
        columns.push_back({c.name, c.caption()});
    return columns;
}

} // namespace

AnalysisWindow::AnalysisWindow(const ReportKind& kind, AnalysisScope scope, QWidget* parent)
    : QDialog(parent),
      kind_(kind),
      scope_(std::move(scope))
{
    const AnalysisWindowLook& look = lookOf(kind);
    setObjectName(QString::fromLatin1(look.objectName));
    setWindowTitle(u"数据分析"_s + kind.longText + u"案件信息"_s);
    setFont(songti());
    resize(kWidestWindow, 700);

    auto* layout = new QVBoxLayout(this);
    Label151 = named<QLabel>(u"Label151"_s, this);
    Label151->setFont(songti(19, true));
    Label151->setAlignment(Qt::AlignCenter);
    layout->addWidget(Label151);
    buildCategoryBlock(layout);

    layout->addWidget(sideScrolling(buildSheet(), this), 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(new QLabel(u"（注：生成报表可查看下载）"_s, this));
    btn2 = named<QPushButton>(u"btn2"_s, u"生成报表"_s, this);
    // Not auto-default, so pressing Enter in the dialog does not open the print window through
    // this button.
    btn2->setAutoDefault(false);
    onEvent(btn2, &QPushButton::clicked, this, &AnalysisWindow::btn2Click);
    buttons->addWidget(btn2);
    layout->addLayout(buttons);

    // The hidden edit holds the last clicked category. It stays empty until a click, which the
    // print window reads as the total.
    edt2 = named<QLineEdit>(u"edt2"_s, this);
    edt2->hide();

    guarded([this] { FormCreate(); });
}

void AnalysisWindow::buildCategoryBlock(QVBoxLayout* layout)
{
    auto* line = new QHBoxLayout;
    if (lookOf(kind_).sideCaption) {
        auto* side = new QLabel(verticalText(u"行政管理类别"_s), this);
        side->setStyleSheet(u"color: red;"_s);
        side->setFont(songti(12, true));
        side->setAlignment(Qt::AlignCenter);
        line->addWidget(side);
    }
    pnl1 = named<QWidget>(u"pnl1"_s, this);
    auto* block = new QVBoxLayout(pnl1);
    block->setContentsMargins(0, 0, 0, 0);
    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    // Panels are created for categories 1 to kCategoryListSize in that order, which fixes their
    // grid positions.
    for (int i = 1; i <= kCategoryListSize; ++i) {
        auto* p = named<CategoryPanel>(panelName(i), categoryName(i), pnl1);
        // The panel pointer is captured by value; each click runs pnl2Click under guarded.
        connect(p, &CategoryPanel::clicked, this, [this, p] { guarded([&] { pnl2Click(p); }); });
        categoryPanels.push_back(p);
    }
    placeCategoryPanels(grid, categoryPanels, kPanelsPerRow);
    block->addLayout(grid);
    auto* notes = new QHBoxLayout;
    auto* note = new QLabel(u"（注：点击不同的行政管理类别，下方即显示该类别的数据）"_s, pnl1);
    note->setStyleSheet(u"color: red;"_s);
    notes->addWidget(note);
    notes->addStretch(1);
    // Starts on the total category, matching what FormCreate first shows.
    Label153 = named<QLabel>(u"Label153"_s, u"当前显示："_s + totalCategoryName(), pnl1);
    Label153->setStyleSheet(u"color: blue;"_s);
    Label153->setFont(songti(12, true));
    notes->addWidget(Label153);
    block->addLayout(notes);
    line->addWidget(pnl1);
    line->addStretch(1);
    layout->addLayout(line);
}

// The ruled header with the grid under it, column for column.
QWidget* AnalysisWindow::buildSheet()
{
    auto* sheet = new QWidget;
    auto* column = new QVBoxLayout(sheet);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    gridModel_ = new RecordListModel(gridColumns(kind_), this);
    dbgrd1 = named<QTableView>(u"dbgrd1"_s, sheet);
    dbgrd1->setModel(gridModel_);
    // Header cell widths come from the grid's font and kSheetCountDigits. The header must exist
    // before applyColumnWidths, which reads its column widths.
    header_ = new RuledHeader(kind_, kCornerWidth, valueColumnWidths(kind_, *dbgrd1, font(), kSheetCountDigits), sheet,
                              u"单位名称"_s);
    column->addWidget(header_, 0, Qt::AlignLeft);

    dbgrd1->setStyleSheet(u"QTableView { background-color: white; }"_s);
    dbgrd1->horizontalHeader()->hide();
    dbgrd1->verticalHeader()->hide();
    dbgrd1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    dbgrd1->setSelectionBehavior(QAbstractItemView::SelectRows);
    dbgrd1->setSelectionMode(QAbstractItemView::SingleSelection);
    dbgrd1->horizontalHeader()->setMinimumSectionSize(kNarrowestValueColumn);
    applyColumnWidths();
    // The grid never scrolls sideways itself; sideScrolling wraps the whole sheet, so the header
    // and the grid move together.
    dbgrd1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grid is pinned to the header's width plus both frame edges and 20 extra pixels.
    dbgrd1->setFixedWidth(header_->width() + 2 * dbgrd1->frameWidth() + 20);
    dbgrd1->verticalHeader()->setDefaultSectionSize(dbgrd1->fontMetrics().height() + 8);
    dbgrd1->setMinimumHeight(120);
    column->addWidget(dbgrd1, 1, Qt::AlignLeft);
    return sheet;
}

CategoryPanel* AnalysisWindow::panel(const QString& category) const
{
    // Matches on caption text and returns nullptr when no panel has that caption.
    for (CategoryPanel* p : categoryPanels)
        if (p->text() == category)
            return p;
    return nullptr;
}

void AnalysisWindow::FormCreate()
{
    Label151->setText(analysisTitle(kind_, scope_));
    // A failed build is shown; the window still opens on what is stored.
    if (scope_.agencyType)
        guarded([this] { buildTypeTotals(kind_, scope_.year, *scope_.agencyType); });
    showCategory(totalCategoryName());
}

void AnalysisWindow::pnl2Click(CategoryPanel* clicked)
{
    const QString category = clicked->text();
    edt2->setText(category);
    // The title is reset on every click from the unchanged kind and scope.
    Label151->setText(analysisTitle(kind_, scope_));
    Label153->setText(u"当前显示："_s + category);
    showCategory(category);
}

void AnalysisWindow::showCategory(const QString& category)
{
    gridModel_->setRows(analysisRows(kind_, scope_, category));
    applyColumnWidths();
}

// Grid columns under their header cells; a model reset restores default widths.
void AnalysisWindow::applyColumnWidths()
{
    dbgrd1->setColumnWidth(0, kCornerWidth);
    // Header column i sizes grid column i+1, offset by the label column.
    for (int i = 0; i < kind_.valueCount(); ++i)
        dbgrd1->setColumnWidth(i + 1, header_->columnWidth(i));
}

void AnalysisWindow::btn2Click()
{
    // The print window opens modally; this window closes only after it returns.
    if (kind_.id == ReportKindId::Reconsideration)
        openModal(Form20);
    else
        openModal(Form21);
    accept();
}

} // namespace casemoor::reports

// currentAnalysisScope is read here, so Form17 must already be set for a non-empty scope.
TForm18::TForm18(QWidget* parent)
    : AnalysisWindow(casemoor::reports::reconsiderationKind(), currentAnalysisScope(), parent)
{}

TForm19::TForm19(QWidget* parent) : AnalysisWindow(casemoor::reports::litigationKind(), currentAnalysisScope(), parent)
{}
