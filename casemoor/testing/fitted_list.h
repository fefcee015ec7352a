#pragma once
// Checks a list whose columns give their room to the text, as its user sees
// it: which cells are cut, what a resting pointer shows, and whether any
// column is cut while another has room to spare.
#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTableView>
#include <QToolTip>
#include <algorithm>
#include <gtest/gtest.h>

namespace casemoor::testing {

inline QString cellText(const QTableView& view, int row, int column)
{
    return view.model()->index(row, column).data().toString();
}

// Closes a shown tooltip at once; hiding it leaves it up for a moment.
inline void closeTip()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String("qtooltip_label"))
            widget->close();
    }
}

// The tooltip shown when the pointer rests on the cell, "" when none.
inline QString restingTip(QTableView& view, int row, int column)
{
    closeTip();
    const QPoint at = view.visualRect(view.model()->index(row, column)).center();
    QHelpEvent event(QEvent::ToolTip, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &event);
    const QString tip = QToolTip::isVisible() ? QToolTip::text() : QString();
    closeTip();
    return tip;
}

// Whether the column's width shows `text` whole in the view's font.
inline bool showsWhole(const QTableView& view, int column, const QString& text)
{
    return view.fontMetrics().horizontalAdvance(text) < view.columnWidth(column);
}

// The room a column needs for its values and caption, as the view measures it.
inline int neededWidth(const QTableView& view, int column)
{
    const QAbstractItemView& items = view;
    return std::max(view.horizontalHeader()->sectionSizeHint(column), items.sizeHintForColumn(column));
}

// No column is cut while another has room to spare; the name is cut only when
// every other column is down to its caption; the columns fill the list; each
// cut cell in sight gives its whole text as tooltip and a whole one none.
inline void expectFittedList(QTableView& view, int nameColumn = 0)
{
    const QHeaderView* header = view.horizontalHeader();
    int total = 0;
    QStringList cut;
    QStringList spare;
    for (int c = 0; c < header->count(); ++c) {
        const int width = view.columnWidth(c);
        total += width;
        const QString caption = view.model()->headerData(c, Qt::Horizontal).toString();
        if (width < neededWidth(view, c))
            cut << caption;
        else if (width > neededWidth(view, c))
            spare << caption;
    }
    EXPECT_TRUE(cut.isEmpty() || spare.isEmpty())
        << "cut: " << cut.join(u' ').toStdString() << "; with room to spare: " << spare.join(u' ').toStdString();
    EXPECT_GE(total, view.viewport()->width());
    if (view.columnWidth(nameColumn) < neededWidth(view, nameColumn)) {
        for (int c = 0; c < header->count(); ++c) {
            if (c != nameColumn) {
                EXPECT_EQ(view.columnWidth(c), header->sectionSizeHint(c)) << "column " << c << " before the name";
            }
        }
    }
    for (int r = 0; r < view.model()->rowCount(); ++r) {
        for (int c = 0; c < header->count(); ++c) {
            // The pointer rests only on cells in sight.
            if (!view.viewport()->rect().contains(view.visualRect(view.model()->index(r, c))))
                continue;
            const QString text = cellText(view, r, c);
            const bool whole = view.fontMetrics().horizontalAdvance(text) + 16 < view.columnWidth(c);
            const bool elided = !showsWhole(view, c, text);
            if (whole || elided) {
                EXPECT_EQ(restingTip(view, r, c), elided ? text : QString())
                    << "row " << r << " column " << c << ": " << text.toStdString();
            }
        }
    }
}

} // namespace casemoor::testing
