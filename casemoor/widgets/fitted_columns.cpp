#include "widgets/fitted_columns.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolTip>

#include <algorithm>
#include <functional>
#include <numeric>
#include <utility>

namespace casemoor {

namespace {

int widthUnder(const ColumnNeed& column, int cap)
{
    return std::max(column.least, std::min(column.wanted, cap));
}

int totalUnder(const std::vector<ColumnNeed>& columns, int cap)
{
    return std::accumulate(columns.begin(), columns.end(), 0,
                           [cap](int sum, const ColumnNeed& c) { return sum + widthUnder(c, cap); });
}

int totalLeast(const std::vector<ColumnNeed>& columns)
{
    return std::accumulate(columns.begin(), columns.end(), 0,
                           [](int sum, const ColumnNeed& c) { return sum + c.least; });
}

// Measuring each cell through its delegate is slow for thousands of rows:
// the texts are ranked by an estimate of their width and only the first few
// are measured.
constexpr std::size_t kMeasuredCells = 32;

// A character of the wide East Asian scripts counts as two.
int estimatedWidth(const QString& text)
{
    int width = 0;
    for (const QChar c : text)
        width += c.unicode() >= 0x2E80 ? 2 : 1;
    return width;
}

// What the widest text of `column` needs, as QTableView::sizeHintForColumn
// measures a cell.
int widestCell(const QTableView* view, int column)
{
    const QAbstractItemModel* model = view->model();
    std::vector<std::pair<int, int>> ranked; // estimated width, row
    for (int row = 0; row < model->rowCount(); ++row)
        ranked.emplace_back(estimatedWidth(model->index(row, column).data().toString()), row);
    const std::size_t measured = std::min(ranked.size(), kMeasuredCells);
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(measured), ranked.end(),
                      std::greater<>());
    int widest = 0;
    for (std::size_t i = 0; i < measured; ++i)
        widest = std::max(widest, view->sizeHintForIndex(model->index(ranked[i].second, column)).width());
    return view->showGrid() ? widest + 1 : widest;
}

// Paints as usual; a cell too narrow for its text shows the whole text as
// its tooltip, a whole one shows none.
class CutTextTips : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override
    {
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString text = index.data(Qt::DisplayRole).toString();
        if (!text.isEmpty() && sizeHint(option, index).width() > option.rect.width())
            QToolTip::showText(event->globalPos(), text, view->viewport(), option.rect);
        else
            QToolTip::hideText();
        return true;
    }
};

// Refits the view's columns when its viewport changes size or is shown, or
// its rows are replaced.
class ColumnFitter : public QObject {
public:
    ColumnFitter(QTableView* view, int nameColumn) : QObject(view), view_(view), nameColumn_(nameColumn)
    {
        view->viewport()->installEventFilter(this);
        // The header goes before a QTableWidget's own model, whose deletion
        // resets it: the refit must not run on a view being destroyed.
        if (QAbstractItemModel* model = view->model()) {
            const auto refit = [this] { this->refit(); };
            connect(model, &QAbstractItemModel::modelReset, view->horizontalHeader(), refit);
            connect(model, &QAbstractItemModel::layoutChanged, view->horizontalHeader(), refit);
        }
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        // A hidden viewport changes size without telling: fit again when
        // it is shown.
        if (event->type() == QEvent::Resize || event->type() == QEvent::Show)
            refit();
        return false;
    }

private:
    // A hidden list (the other tab, a window not yet shown) is fitted when
    // it is shown; measuring its rows before would be work thrown away.
    void refit()
    {
        if (view_ && view_->isVisible())
            fitColumns(view_, nameColumn_);
    }

    QPointer<QTableView> view_;
    int nameColumn_;
};

} // namespace

std::vector<int> sharedColumnWidths(const std::vector<ColumnNeed>& columns, int budget)
{
    budget = std::max(0, budget);
    int widest = 0;
    for (const ColumnNeed& c : columns)
        widest = std::max(widest, c.wanted);
    // The largest cap whose widths fit the budget; the captions may pass it.
    int low = 0;
    int high = widest;
    while (low < high) {
        const int cap = low + (high - low + 1) / 2;
        if (totalUnder(columns, cap) <= budget)
            low = cap;
        else
            high = cap - 1;
    }
    std::vector<int> widths;
    widths.reserve(columns.size());
    for (const ColumnNeed& c : columns)
        widths.push_back(widthUnder(c, low));
    // The cap moves a pixel for all cut columns at once; the last few pixels
    // go to them one by one.
    int left = budget - std::accumulate(widths.begin(), widths.end(), 0);
    for (std::size_t i = 0; i < columns.size() && left > 0; ++i) {
        if (widths[i] < columns[i].wanted) {
            ++widths[i];
            --left;
        }
    }
    return widths;
}

std::vector<int> fittedColumnWidths(const std::vector<ColumnNeed>& columns, int available, int nameColumn)
{
    const auto name = static_cast<std::size_t>(nameColumn);
    if (name >= columns.size())
        return sharedColumnWidths(columns, available);
    std::vector<ColumnNeed> others = columns;
    others.erase(others.begin() + nameColumn);
    const ColumnNeed& first = columns[name];
    const int nameRoom = std::max(first.least, std::min(first.wanted, available - totalLeast(others)));
    std::vector<int> widths = sharedColumnWidths(others, available - nameRoom);
    const int used = nameRoom + std::accumulate(widths.begin(), widths.end(), 0);
    widths.insert(widths.begin() + nameColumn, nameRoom + std::max(0, available - used));
    return widths;
}

void fitColumns(QTableView* view, int nameColumn)
{
    QHeaderView* header = view->horizontalHeader();
    std::vector<ColumnNeed> needs;
    for (int c = 0; c < header->count(); ++c) {
        const int caption = header->sectionSizeHint(c);
        needs.push_back({std::max(caption, widestCell(view, c)), caption});
    }
    const std::vector<int> widths = fittedColumnWidths(needs, view->viewport()->width(), nameColumn);
    for (int c = 0; c < header->count(); ++c)
        header->resizeSection(c, widths[static_cast<std::size_t>(c)]);
}

void keepColumnsFitted(QTableView* view, int nameColumn)
{
    // A cut text ends in "…" on its one line; wrapping showed a part of it.
    view->setWordWrap(false);
    view->setTextElideMode(Qt::ElideRight);
    view->setItemDelegate(new CutTextTips(view));
    QHeaderView* header = view->horizontalHeader();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::Interactive);
    new ColumnFitter(view, nameColumn);
    fitColumns(view, nameColumn);
}

} // namespace casemoor
