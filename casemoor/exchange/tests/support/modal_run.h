#pragma once
// Test aid: opens a window as the menu does, runs `act` on it inside its modal
// loop, and closes whatever modal window is left afterwards (the same one, or
// the fresh one a failed import opened). Returns that window's name, empty
// when `act` closed the window itself.
#include "widgets/modal_window.h"

#include <QApplication>
#include <QWidget>
#include <functional>

namespace casemoor::exchange::testing {

template <class Window>
QString runModal(Window*& global, const std::function<void(Window&)>& act)
{
    QString left;
    QMetaObject::invokeMethod(
        qApp,
        [&] {
            // Queued first, so that it also runs inside a fresh window's loop.
            QMetaObject::invokeMethod(
                qApp,
                [&] {
                    if (QWidget* w = QApplication::activeModalWidget()) {
                        left = w->objectName();
                        w->close();
                    }
                },
                Qt::QueuedConnection);
            act(*global);
        },
        Qt::QueuedConnection);
    openModal(global);
    QCoreApplication::processEvents();
    return left;
}

} // namespace casemoor::exchange::testing
