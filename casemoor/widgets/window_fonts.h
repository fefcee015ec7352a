#pragma once
// Window fonts in pixel sizes, as the forms give them: the report windows'
// body font (宋体), and a control's own font made larger for a heading.

#include <QFont>
#include <QString>
#include <QWidget>

namespace casemoor {

inline QFont songti(int pixelSize = 12, bool bold = false)
{
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

// `widget` keeps its family; only the size, and weight when `bold`, change.
inline void resizeFont(QWidget* widget, int pixelSize, bool bold = false)
{
    QFont f = widget->font();
    f.setPixelSize(pixelSize);
    if (bold)
        f.setBold(true);
    widget->setFont(f);
}

} // namespace casemoor
