/*
 * Keeps the state that the callback slots share: a closed flag and the threads now inside a host
 * call, both under one mutex, and a condition variable that Leave signals so Close can wait.
 */
#include "core/callbacks.h"

#include <algorithm>

namespace flickport {

bool CallbackGate::Enter()
{
    std::lock_guard lock(mutex_);
    if (closed_)
        return false;
    // Nested calls on one thread each add an entry, and Leave removes one entry per call.
    inside_.push_back(std::this_thread::get_id());
    return true;
}

void CallbackGate::Leave()
{
    {
        std::lock_guard lock(mutex_);
        const auto it = std::find(inside_.begin(), inside_.end(), std::this_thread::get_id());
        if (it != inside_.end())
            inside_.erase(it);
    }
    left_.notify_all();
}

void CallbackGate::Close()
{
    std::unique_lock lock(mutex_);
    closed_ = true;
    const auto self = std::this_thread::get_id();
    left_.wait(lock, [&] {
        // Entries of the closing thread are ignored, so closing from inside a callback does not
        // wait for itself.
        return std::all_of(inside_.begin(), inside_.end(), [&](std::thread::id id) { return id == self; });
    });
}

bool CallbackGate::CallingThreadInside() const
{
    std::lock_guard lock(mutex_);
    return std::find(inside_.begin(), inside_.end(), std::this_thread::get_id()) != inside_.end();
}

bool CallbackGate::IsClosed() const
{
    std::lock_guard lock(mutex_);
    return closed_;
}

} // namespace flickport
