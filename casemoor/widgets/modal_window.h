#pragma once
// Opening a window on demand: a new instance each time, held in its global
// window variable while it is shown modally; the variable is restored when
// the window has closed, so it never points at a freed window.
#include <memory>

namespace casemoor {

template <class Window>
int openModal(Window*& global)
{
    auto window = std::make_unique<Window>();
    Window* previous = global;
    global = window.get();
    struct Restore {
        Window*& global;
        Window* previous;
        ~Restore() { global = previous; }
    } restore{global, previous};
    return window->exec();
}

} // namespace casemoor
