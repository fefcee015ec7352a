#include "reports/category_panel.h"

#include <QMouseEvent>

namespace casemoor::reports {

CategoryPanel::CategoryPanel(const QString& caption, QWidget* parent) : QLabel(caption, parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setAlignment(Qt::AlignCenter);
    setFixedSize(81, 25);
    setAutoFillBackground(true);
    setCursor(Qt::PointingHandCursor);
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
    QLabel::mousePressEvent(event);
}

} // namespace casemoor::reports
