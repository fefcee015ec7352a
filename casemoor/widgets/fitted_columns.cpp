#include "widgets/fitted_columns.h"

#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QTableView>

#include <algorithm>
#include <numeric>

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

// Refits the view's columns whenever its viewport changes size.
class ColumnFitter : public QObject {
public:
    ColumnFitter(QTableView* view, int nameColumn) : QObject(view), view_(view), nameColumn_(nameColumn)
    {
        view->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == QEvent::Resize && view_)
            fitColumns(view_, nameColumn_);
        return false;
    }

private:
    QPointer<QTableView> view_;
    int nameColumn_;
};

} // namespace

std::vector<int> sharedColumnWidths(const std::vector<ColumnNeed>& columns, int available, int kept)
{
    const int budget = std::max(0, available - kept);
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
    return widths;
}

void fitColumns(QTableView* view, int nameColumn)
{
    QHeaderView* header = view->horizontalHeader();
    // QTableView hides the item view's public size hint.
    const QAbstractItemView* items = view;
    std::vector<int> others;
    std::vector<ColumnNeed> needs;
    for (int c = 0; c < header->count(); ++c) {
        if (c == nameColumn)
            continue;
        const int caption = header->sectionSizeHint(c);
        others.push_back(c);
        needs.push_back({std::max(caption, items->sizeHintForColumn(c)), caption});
    }
    const int available = view->viewport()->width();
    const std::vector<int> widths = sharedColumnWidths(needs, available, available / 2);
    header->setSectionResizeMode(QHeaderView::Interactive);
    header->setSectionResizeMode(nameColumn, QHeaderView::Stretch);
    for (std::size_t i = 0; i < others.size(); ++i)
        header->resizeSection(others[i], widths[i]);
}

void keepColumnsFitted(QTableView* view, int nameColumn)
{
    new ColumnFitter(view, nameColumn);
    fitColumns(view, nameColumn);
}

} // namespace casemoor
