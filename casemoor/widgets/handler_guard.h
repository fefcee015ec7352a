#pragma once
// The handler boundary: an exception that escapes an event handler is shown in
// the error box and never ends the program. Windows connect their handlers
// through onEvent(); GuardedApplication catches whatever still escapes.
#include <QApplication>
#include <QObject>
#include <exception>
#include <functional>

namespace casemoor {

// Shows the error box for the exception in flight.
void showCurrentException() noexcept;

// Runs `handler` inside the boundary; true when it finished without exception.
template <class F>
bool guarded(F&& handler) noexcept
{
    try {
        std::forward<F>(handler)();
        return true;
    } catch (...) {
        showCurrentException();
        return false;
    }
}

// Connects `signal` of `sender` to the argument-less member `handler` of
// `receiver`, inside the boundary.
template <class Sender, class Signal, class Receiver, class Handler>
QMetaObject::Connection onEvent(Sender* sender, Signal signal, Receiver* receiver, Handler handler)
{
    return QObject::connect(sender, signal, receiver,
                            [receiver, handler] { guarded([&] { std::invoke(handler, receiver); }); });
}

class GuardedApplication : public QApplication {
public:
    GuardedApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

} // namespace casemoor
