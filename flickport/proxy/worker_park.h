#pragma once
// Hands accepted connections to worker threads that have finished their
// previous connection, so a busy proxy does not pay for a new thread on every
// connection. Each connection still has a thread of its own for its whole
// life; a thread that finds no new connection within the idle limit ends,
// and closing the park (the listener going away) ends every parked thread.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <optional>
#include <stop_token>

#include "sockets/unique_fd.h"

namespace flickport {

class WorkerPark {
public:
    // Gives the connection to a parked worker; false (connection untouched)
    // when none is waiting for one.
    bool HandOff(UniqueFd& connection);
    // Parks the calling worker until a connection arrives; nullopt after the
    // idle limit, a stop request or close().
    std::optional<UniqueFd> Next(std::stop_token stop, std::chrono::milliseconds idleLimit);
    void Close();

private:
    std::mutex mutex_;
    std::condition_variable_any arrived_;
    std::deque<UniqueFd> pending_;
    std::size_t parked_ = 0;
    bool closed_ = false;
};

} // namespace flickport
