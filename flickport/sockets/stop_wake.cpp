/*
 * Gives each stop token an eventfd and a stop callback that writes 1 to it, so a poll on the
 * descriptor wakes when the stop is requested. The callback runs at once if the stop was already
 * requested.
 */
#include "sockets/stop_wake.h"

#include <sys/eventfd.h>
#include <unistd.h>

#include <cstdint>

namespace flickport {

void StopWake::Raise::operator()() const noexcept
{
    // The count is never read back: the descriptor stays readable.
    const std::uint64_t one = 1;
    [[maybe_unused]] const auto written = ::write(fd, &one, sizeof one);
}

std::shared_ptr<const StopWake> StopWake::For(std::stop_token stop)
{
    std::shared_ptr<StopWake> wake(new StopWake(UniqueFd(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK))));
    // No callback is registered when eventfd failed, so Fd() stays -1 and the wake never rings.
    if (wake->fd_)
        wake->onStop_ = std::make_unique<std::stop_callback<Raise>>(std::move(stop), Raise{wake->Fd()});
    return wake;
}

} // namespace flickport
