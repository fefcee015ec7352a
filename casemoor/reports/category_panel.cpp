/*
 * Provides a framed, clickable label whose background colour is kept in its palette, and a placer
 * that lays such panels out in a grid. Column widths are set from the widest caption in each
 * column.
 */
#include "reports/category_panel.h"

#include <QMouseEvent>

#include <algorithm>

namespace casemoor::reports {

namespace {

constexpr int kFormPanelWidth = 81;
constexpr int kPanelHeight = 25;
// Raised frame on both sides and a little air around the caption.
constexpr int kPanelMargins = 2 * 2 + 2 * 4;

} // namespace

CategoryPanel::CategoryPanel(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAlignment(Qt::AlignCenter);
    setFixedSize(kFormPanelWidth, kPanelHeight);
    // Without auto-fill the Window colour set by setColour would not be painted.
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
}

void placeCategoryPanels(QGridLayout* grid, const std::vector<CategoryPanel*>& panels, int perRow)
{
    // Every column starts at the form width of 81.
    std::vector<int> widths(static_cast<std::size_t>(perRow), kFormPanelWidth);
    for (std::size_t i = 0; i < panels.size(); ++i) {
        int& width = widths[i % static_cast<std::size_t>(perRow)];
        // For example, a caption needing 90 pixels makes 102, which is wider than 81, so that
        // column widens to 102.
        width = std::max(width, panels[i]->fontMetrics().horizontalAdvance(panels[i]->text()) + kPanelMargins);
    }
    for (std::size_t i = 0; i < panels.size(); ++i) {
        const int row = static_cast<int>(i) / perRow;
        const int column = static_cast<int>(i) % perRow;
        // Every panel in a column gets the column's width; the height of 25 set in the constructor
        // stays.
        panels[i]->setFixedWidth(widths[static_cast<std::size_t>(column)]);
        grid->addWidget(panels[i], row, column);
    }
}

void CategoryPanel::setColour(const QColor& colour)
{
    QPalette p = palette();
    p.setColor(QPalette::Window, colour);
    setPalette(p);
}

QColor CategoryPanel::colour() const
{
    return palette().color(QPalette::Window);
}

void CategoryPanel::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit clicked();
    // The base handler still runs, so ordinary label behaviour is kept.
    QLabel::mousePressEvent(event);
}

} // namespace casemoor::reports
