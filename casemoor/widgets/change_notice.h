#pragma once
// The change notice: a window that changed the agencies or the reports
// announces it, and whoever shows lists of them (the main window) listens
// and refreshes. The announcer does not know its listeners, so a lower layer
// never reaches up to a window above it.
//
// Listeners run in the order they subscribed, on the announcing thread; an
// exception from a listener reaches the announcer as a direct call would.
#include <cstdint>
#include <functional>

namespace casemoor {

// A listener for as long as the object lives.
class ChangeListener {
public:
    explicit ChangeListener(std::function<void()> onChange);
    ~ChangeListener();
    ChangeListener(const ChangeListener&) = delete;
    ChangeListener& operator=(const ChangeListener&) = delete;

private:
    std::uint64_t id_;
};

// Tells every listener that the agencies or the reports changed.
void announceChange();

} // namespace casemoor
