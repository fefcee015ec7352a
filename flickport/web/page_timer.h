#pragma once
// Timer1 of the web page window: an interval and an enabled flag over the
// window's message loop. Setting the interval of an enabled timer starts its
// count again. Safe to use from any thread (the main proxy changes the
// interval from its workers).

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "web/window_link.h"

namespace flickport {

class PageTimer {
public:
    static constexpr std::uintptr_t kId = 1;

    explicit PageTimer(std::uint32_t intervalMs) : interval_(intervalMs) {}
    void Attach(std::shared_ptr<WindowLink> link);

    bool Enabled() const;
    void SetEnabled(bool enabled);
    std::uint32_t Interval() const;
    void SetInterval(std::uint32_t intervalMs);

private:
    mutable std::mutex mutex_;
    std::shared_ptr<WindowLink> link_;
    bool enabled_ = false;
    std::uint32_t interval_;
};

} // namespace flickport
