#pragma once
// What the user is told when a template cannot be made into a workbook, by
// every window that saves one.
#include <QString>

namespace casemoor::reports {

inline QString noWorkbookMessage()
{
    return QStringLiteral("请先安装Excel!");
}

} // namespace casemoor::reports
