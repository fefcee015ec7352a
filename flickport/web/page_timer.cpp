/*
 * Keeps the timer's interval and enabled flag under one mutex and passes each change to the
 * attached window link as SetTimer or KillTimer with id kId. Before Attach, only the fields
 * change.
 */
#include "web/page_timer.h"

namespace flickport {

void PageTimer::Attach(std::shared_ptr<WindowLink> link)
{
    std::lock_guard lock(mutex_);
    link_ = std::move(link);
}

bool PageTimer::Enabled() const
{
    std::lock_guard lock(mutex_);
    return enabled_;
}

void PageTimer::SetEnabled(bool enabled)
{
    std::lock_guard lock(mutex_);
    // Setting the current state again does nothing, so enabling twice does not restart the count.
    if (enabled == enabled_)
        return;
    enabled_ = enabled;
    // Attach itself starts no timer, even one enabled earlier.
    if (!link_)
        return;
    if (enabled)
        link_->SetTimer(kId, interval_);
    else
        link_->KillTimer(kId);
}

std::uint32_t PageTimer::Interval() const
{
    std::lock_guard lock(mutex_);
    return interval_;
}

void PageTimer::SetInterval(std::uint32_t intervalMs)
{
    std::lock_guard lock(mutex_);
    interval_ = intervalMs;
    // Setting the same id again restarts an enabled timer's count, even with an unchanged
    // interval.
    if (enabled_ && link_)
        link_->SetTimer(kId, interval_);
}

} // namespace flickport
