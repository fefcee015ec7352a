#pragma once
// Threads that run detached (a proxy worker, a page's resolver) but that the
// library can still ask to stop and wait for within a bound at shutdown. The
// group's state is shared with its threads, so a thread that outlives the
// wait touches nothing freed; such a thread must hold shared pointers to
// whatever else it uses.

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>

namespace flickport {

// Library threads never take SIGPIPE: a peer that went away shows as a send error.
void BlockSigpipe();

// The calling thread's system identifier, as the host's callbacks receive it.
std::uint32_t CurrentThreadId();

class ThreadGroup {
public:
    ThreadGroup();
    ThreadGroup(const ThreadGroup&) = delete;
    ThreadGroup& operator=(const ThreadGroup&) = delete;
    ~ThreadGroup();

    // Starts body on a new detached thread; false once a stop was requested
    // or the thread could not be created.
    bool Spawn(std::function<void(std::stop_token)> body);
    void RequestStop();
    std::stop_token Token() const;
    // True when every other thread of the group ended within the bound.
    bool WaitIdle(std::chrono::milliseconds bound);
    std::size_t Running() const;

private:
    struct State;
    std::shared_ptr<State> state_;
};

} // namespace flickport
