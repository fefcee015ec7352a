#pragma once
// A control created with its specified object name.

#include <QString>
#include <QWidget>
#include <utility>

namespace casemoor {

template <class W, class... Args>
W* named(const QString& objectName, Args&&... args)
{
    auto* w = new W(std::forward<Args>(args)...);
    w->setObjectName(objectName);
    return w;
}

} // namespace casemoor
