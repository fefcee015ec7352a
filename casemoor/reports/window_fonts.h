#pragma once
// The report windows' body font (宋体) in pixel sizes, as the forms give them.

#include <QFont>
#include <QString>

namespace casemoor::reports {

inline QFont songti(int pixelSize = 12, bool bold = false)
{
    QFont f(QStringLiteral("宋体"));
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    return f;
}

} // namespace casemoor::reports
