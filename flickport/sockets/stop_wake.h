#pragma once
// A descriptor that turns readable when a stop is requested, so that a poll
// waiting for a socket also wakes on the stop of the thread that waits.

#include <memory>
#include <stop_token>

#include "sockets/unique_fd.h"

namespace flickport {

class StopWake {
public:
    // Readable at once when the stop was already requested. A wake that
    // could not be made (no descriptors left) has Fd() -1 and never wakes.
    static std::shared_ptr<const StopWake> For(std::stop_token stop);

    StopWake(const StopWake&) = delete;
    StopWake& operator=(const StopWake&) = delete;

    int Fd() const { return fd_.Get(); }

private:
    struct Raise {
        int fd;
        void operator()() const noexcept;
    };

    explicit StopWake(UniqueFd fd) : fd_(std::move(fd)) {}

    UniqueFd fd_;
    std::unique_ptr<std::stop_callback<Raise>> onStop_;
};

} // namespace flickport
