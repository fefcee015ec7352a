#pragma once
// The host's callback types and the slots that hold them. A slot may be set,
// replaced or cleared by the host thread while worker threads call it; every
// call swallows what the host's procedure throws. All slots of one instance
// share a CallbackGate: once it is closed no call starts, and closing waits
// for the calls still running on other threads.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#if defined(__i386__)
#define FLICKPORT_STDCALL __attribute__((stdcall))
#else
#define FLICKPORT_STDCALL
#endif

extern "C" {
// webForm is the page handle that startdll returned; url lives for the call only.
typedef void(FLICKPORT_STDCALL* TOutProc)(void* webForm, const char* url);
// threadId is the calling worker thread's identifier.
typedef void(FLICKPORT_STDCALL* TOutProcT)(std::uint32_t threadId, const char* url);
}

namespace flickport {

class CallbackGate {
public:
    // Admits one call unless the gate is closed.
    bool Enter();
    void Leave();
    // No call starts afterwards; returns once calls on other threads ended
    // (a call on the closing thread itself is not waited for).
    void Close();
    bool IsClosed() const;
    // True while the calling thread is inside a host procedure.
    bool CallingThreadInside() const;

private:
    mutable std::mutex mutex_;
    std::condition_variable left_;
    bool closed_ = false;
    std::vector<std::thread::id> inside_;
};

template <class Proc>
class CallbackSlot {
public:
    explicit CallbackSlot(CallbackGate& gate) : gate_(gate) {}
    CallbackSlot(const CallbackSlot&) = delete;
    CallbackSlot& operator=(const CallbackSlot&) = delete;

    void Set(Proc proc) { proc_.store(proc); }
    bool IsSet() const { return proc_.load() != nullptr; }

    // True when the procedure was set and the gate let the call through.
    template <class... Args>
    bool Call(Args... args) const
    {
        const Proc proc = proc_.load();
        if (proc == nullptr || !gate_.Enter())
            return false;
        try {
            proc(args...);
        } catch (...) {
            // The host's failure is its own; the library carries on.
        }
        gate_.Leave();
        return true;
    }

private:
    CallbackGate& gate_;
    std::atomic<Proc> proc_{nullptr};
};

} // namespace flickport
