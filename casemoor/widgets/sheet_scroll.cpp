/*
 * Wraps a sheet in a scroll box named `scrlbx1`.
 */
#include "widgets/sheet_scroll.h"

#include "widgets/named_widget.h"

#include <QScrollArea>

using namespace Qt::StringLiterals;

namespace casemoor {

QScrollArea* sideScrolling(QWidget* sheet, QWidget* parent)
{
    auto* scroll = named<QScrollArea>(u"scrlbx1"_s, parent);
    // A resizable widget fills the box but keeps its minimum width, so a wider sheet scrolls
    // sideways.
    scroll->setWidgetResizable(true);
    scroll->setWidget(sheet);
    return scroll;
}

} // namespace casemoor
