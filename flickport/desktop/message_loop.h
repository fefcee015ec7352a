#pragma once
// The library's own window thread. Windows register a handler and get a
// handle; any thread posts messages to a handle; timers fire on the same
// thread. One dispatcher thread runs every handler in order, so a window's
// state needs no lock against its own messages. Handlers never let an
// exception out. Stop() joins the thread and drops what is still pending.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>

namespace flickport {

using WindowHandle = std::uint32_t;

inline constexpr std::uint32_t WM_USER = 1024;
inline constexpr std::uint32_t WM_TIMER = 0x0113;

struct Message {
    WindowHandle window = 0;
    std::uint32_t msg = 0;
    std::uintptr_t wparam = 0; // the timer id for WM_TIMER
    std::intptr_t lparam = 0;
};

class MessageLoop {
public:
    using Handler = std::function<void(const Message&)>;

    MessageLoop() = default;
    MessageLoop(const MessageLoop&) = delete;
    MessageLoop& operator=(const MessageLoop&) = delete;
    ~MessageLoop();

    void Start();
    // Ends the dispatcher and joins it (from the loop thread it only asks).
    void Stop();
    bool IsRunning() const;
    bool OnLoopThread() const;

    WindowHandle CreateWindow(Handler handler);
    // Removes the window and its timers; waits while another thread runs its handler.
    void DestroyWindow(WindowHandle window);

    // False when the loop is stopped or the window does not exist.
    bool PostMessage(WindowHandle window, std::uint32_t msg, std::uintptr_t wparam = 0, std::intptr_t lparam = 0);

    // Starts the timer, or restarts its count with the new interval.
    bool SetTimer(WindowHandle window, std::uintptr_t id, std::uint32_t intervalMs);
    bool KillTimer(WindowHandle window, std::uintptr_t id);

    // On the loop thread: runs the messages and due timers pending now, so a
    // long handler can let a stop request through.
    void ProcessMessages();

private:
    using Clock = std::chrono::steady_clock;
    struct TimerKey {
        WindowHandle window;
        std::uintptr_t id;
        auto operator<=>(const TimerKey&) const = default;
    };
    struct TimerState {
        std::chrono::milliseconds interval;
        Clock::time_point due;
    };

    void Run();
    // Takes one message or one due timer under the lock; false when none.
    bool TakeNext(std::unique_lock<std::mutex>& lock, Message& out);
    void Dispatch(std::unique_lock<std::mutex>& lock, const Message& message);

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable handlerDone_;
    std::deque<Message> queue_;
    std::map<WindowHandle, std::shared_ptr<Handler>> windows_;
    std::map<WindowHandle, int> busy_;
    std::map<TimerKey, TimerState> timers_;
    WindowHandle nextWindow_ = 1;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
    std::thread::id threadId_;
};

} // namespace flickport
