/*
 * Runs one dispatcher thread that drains a queue of posted messages and fires timers for
 * registered window handlers. All shared state sits under mutex_. Dispatch drops the lock while a
 * handler runs and counts it in busy_, so a DestroyWindow on another thread can wait for that
 * handler to end. wake_ rouses the dispatcher on posts, new timers and Stop. Posts and timers are
 * refused until Start has run.
 */
#include "desktop/message_loop.h"

#include <algorithm>

#include "base/thread_group.h"

namespace flickport {

MessageLoop::~MessageLoop()
{
    Stop();
}

void MessageLoop::Start()
{
    std::lock_guard lock(mutex_);
    // A second Start is ignored, and so is a Start after a Stop made on the loop thread, which
    // leaves thread_ joinable.
    if (running_ || thread_.joinable())
        return;
    running_ = true;
    stopping_ = false;
    thread_ = std::thread([this] {
        BlockSigpipe();
        Run();
    });
    // The new thread blocks on mutex_ in Run until Start returns, so threadId_ is set before any
    // handler can check OnLoopThread.
    threadId_ = thread_.get_id();
}

void MessageLoop::Stop()
{
    std::thread thread;
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        running_ = false;
        // Pending messages and timers are dropped, not run.
        queue_.clear();
        timers_.clear();
        // The loop thread cannot join itself, so there Stop only sets stopping_, and Run ends
        // after the current handler returns.
        if (std::this_thread::get_id() != threadId_)
            thread = std::move(thread_);
    }
    wake_.notify_all();
    if (thread.joinable())
        thread.join();
}

bool MessageLoop::IsRunning() const
{
    std::lock_guard lock(mutex_);
    return running_;
}

bool MessageLoop::OnLoopThread() const
{
    std::lock_guard lock(mutex_);
    return std::this_thread::get_id() == threadId_;
}

WindowHandle MessageLoop::CreateWindow(Handler handler)
{
    std::lock_guard lock(mutex_);
    const WindowHandle window = nextWindow_++;
    windows_[window] = std::make_shared<Handler>(std::move(handler));
    return window;
}

void MessageLoop::DestroyWindow(WindowHandle window)
{
    std::unique_lock lock(mutex_);
    windows_.erase(window);
    // The window's timers and queued messages go with it, so nothing is dispatched to a handle
    // that no longer exists.
    std::erase_if(timers_, [&](const auto& t) { return t.first.window == window; });
    std::erase_if(queue_, [&](const Message& m) { return m.window == window; });
    if (std::this_thread::get_id() != threadId_)
        handlerDone_.wait(lock, [&] { return busy_[window] == 0; });
    busy_.erase(window);
}

bool MessageLoop::PostMessage(WindowHandle window, std::uint32_t msg, std::uintptr_t wparam, std::intptr_t lparam)
{
    {
        std::lock_guard lock(mutex_);
        if (!running_ || !windows_.contains(window))
            return false;
        queue_.push_back(Message{window, msg, wparam, lparam});
    }
    wake_.notify_all();
    return true;
}

bool MessageLoop::SetTimer(WindowHandle window, std::uintptr_t id, std::uint32_t intervalMs)
{
    {
        std::lock_guard lock(mutex_);
        if (!running_ || !windows_.contains(window))
            return false;
        // A zero interval becomes 1 ms, so the due time always moves forward.
        const std::chrono::milliseconds interval(std::max<std::uint32_t>(intervalMs, 1));
        // Assigning replaces any existing timer of this key and restarts its count from now.
        timers_[TimerKey{window, id}] = TimerState{interval, Clock::now() + interval};
    }
    wake_.notify_all();
    return true;
}

bool MessageLoop::KillTimer(WindowHandle window, std::uintptr_t id)
{
    std::lock_guard lock(mutex_);
    return timers_.erase(TimerKey{window, id}) > 0;
}

bool MessageLoop::TakeNext(std::unique_lock<std::mutex>&, Message& out)
{
    // Posted messages go before timers. Among due timers, the one with the lowest (window, id) key
    // fires first, one per call.
    if (!queue_.empty()) {
        out = queue_.front();
        queue_.pop_front();
        return true;
    }
    const auto now = Clock::now();
    for (auto& [key, timer] : timers_) {
        if (timer.due <= now) {
            // The next due time counts from now, not from the missed time, so a late timer fires
            // once instead of catching up.
            timer.due = now + timer.interval;
            out = Message{key.window, WM_TIMER, key.id, 0};
            return true;
        }
    }
    return false;
}

void MessageLoop::Dispatch(std::unique_lock<std::mutex>& lock, const Message& message)
{
    const auto found = windows_.find(message.window);
    if (found == windows_.end())
        return;
    // Copies the shared pointer so the handler survives a DestroyWindow made during the call.
    const auto handler = found->second;
    ++busy_[message.window];
    lock.unlock();
    try {
        (*handler)(message);
    } catch (...) {
        // A window's failure must not end the loop of every other window.
    }
    lock.lock();
    // handlerDone_ wakes any DestroyWindow waiting for this window's count to reach zero.
    --busy_[message.window];
    handlerDone_.notify_all();
}

void MessageLoop::Run()
{
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        Message message;
        if (TakeNext(lock, message)) {
            Dispatch(lock, message);
            continue;
        }
        if (timers_.empty()) {
            wake_.wait(lock);
        } else {
            // Sleeps until the earliest due timer, or until a post, a SetTimer or a Stop notifies
            // wake_.
            auto next = timers_.begin()->second.due;
            for (const auto& [key, timer] : timers_)
                next = std::min(next, timer.due);
            wake_.wait_until(lock, next);
        }
    }
}

void MessageLoop::ProcessMessages()
{
    std::unique_lock lock(mutex_);
    // Does nothing off the loop thread.
    if (std::this_thread::get_id() != threadId_)
        return;
    // Caps the run at what is pending now, so messages the handlers post in the meantime wait for
    // the next pass and this call returns. Each timer counts once, due or not.
    std::size_t pending = queue_.size() + timers_.size();
    Message message;
    while (!stopping_ && pending-- > 0 && TakeNext(lock, message))
        Dispatch(lock, message);
}

} // namespace flickport
