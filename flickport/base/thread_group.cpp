/*
 * Runs detached threads that share one State with the group through a shared_ptr. State holds the
 * count of threads not yet ended, the ids of threads now inside their body, a condition variable
 * signalled at each end, and one stop_source. Spawn counts a thread before it exists and takes the
 * count back if creation throws. Each thread blocks SIGPIPE, records its id, runs the body with
 * the group's token and swallows exceptions, then removes its id and signals. The destructor only
 * requests a stop; it does not wait.
 */
#include "base/thread_group.h"

#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace flickport {

void BlockSigpipe()
{
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, SIGPIPE);
    // The mask applies to the calling thread only, so each group thread calls this first.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

std::uint32_t CurrentThreadId()
{
    // The kernel's thread id from the raw syscall, cut to 32 bits.
    return static_cast<std::uint32_t>(::syscall(SYS_gettid));
}

struct ThreadGroup::State {
    std::mutex mutex;
    std::condition_variable ended;
    std::size_t running = 0;
    std::vector<std::thread::id> started; // threads of the group now running their body
    std::stop_source stop;
};

ThreadGroup::ThreadGroup() : state_(std::make_shared<State>()) {}

ThreadGroup::~ThreadGroup()
{
    RequestStop();
}

bool ThreadGroup::Spawn(std::function<void(std::stop_token)> body)
{
    {
        std::lock_guard lock(state_->mutex);
        // Stop and count share RequestStop's mutex, so a spawn either sees the stop or is counted
        // before RequestStop returns.
        if (state_->stop.stop_requested())
            return false;
        // Counting before the thread exists makes a WaitIdle that runs before the thread starts
        // still wait for it.
        ++state_->running;
    }
    try {
        // The thread holds its own copy of the shared_ptr, so State outlives the group when the
        // thread outlives the wait.
        std::thread([state = state_, body = std::move(body)] {
            BlockSigpipe();
            {
                std::lock_guard lock(state->mutex);
                state->started.push_back(std::this_thread::get_id());
            }
            try {
                body(state->stop.get_token());
            } catch (...) {
                // A thread's failure ends that thread only.
            }
            std::lock_guard lock(state->mutex);
            std::erase(state->started, std::this_thread::get_id());
            --state->running;
            state->ended.notify_all();
        }).detach();
    } catch (const std::system_error&) {
        std::lock_guard lock(state_->mutex);
        --state_->running;
        return false;
    }
    return true;
}

void ThreadGroup::RequestStop()
{
    std::lock_guard lock(state_->mutex);
    state_->stop.request_stop();
}

std::stop_token ThreadGroup::Token() const
{
    return state_->stop.get_token();
}

bool ThreadGroup::WaitIdle(std::chrono::milliseconds bound)
{
    std::unique_lock lock(state_->mutex);
    // A thread of the group that waits (a host callback that shuts the
    // library down) does not wait for itself.
    const auto self = std::this_thread::get_id();
    return state_->ended.wait_for(lock, bound, [&] {
        // Example: a group thread waits while one other runs. Running is 2 against 1 own id, so it
        // waits until the other ends and running drops to 1. An outside caller matches no id and
        // needs running 0.
        return state_->running == std::size_t(std::count(state_->started.begin(), state_->started.end(), self));
    });
}

std::size_t ThreadGroup::Running() const
{
    std::lock_guard lock(state_->mutex);
    return state_->running;
}

} // namespace flickport
