/*
 * Queues QCoreApplication::quit so it runs once the event loop turns; without an application
 * object, nothing happens.
 */
#include "base/termination.h"

#include <QCoreApplication>
#include <QMetaObject>

namespace casemoor {

void terminateApplication()
{
    if (auto* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
}

} // namespace casemoor
