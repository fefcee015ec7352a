/*
 * Shows the error box for any exception, either for one named by a caller or for one that escaped
 * an event through GuardedApplication::notify.
 */
#include "widgets/handler_guard.h"

#include "database/database_error.h"
#include "widgets/dialogs.h"

namespace casemoor {

void showCurrentException() noexcept
{
    try {
        try {
            // Rethrowing the exception in flight sorts it by type, so this must run inside a catch
            // block; the outer catch keeps a failing error box from breaking noexcept.
            throw;
        } catch (const DatabaseError& e) {
            dialogs::error(e.text());
        } catch (const std::exception& e) {
            dialogs::error(QString::fromUtf8(e.what()));
        } catch (...) {
            dialogs::error(QStringLiteral("未知错误"));
        }
    } catch (...) {
        // Nothing more can be shown.
    }
}

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        showCurrentException();
        // The event is reported as not handled.
        return false;
    }
}

} // namespace casemoor
