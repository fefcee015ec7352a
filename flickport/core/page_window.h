#pragma once
// What the settings window and the registration need of the hidden web page
// window. StartPage and StopPage may be called from any thread and only post
// to the window; RegistrationFields reads, consistently, what a registered
// video copies from the page. The page's address as the host knows it is the
// window's own address (HostHandle).

#include <array>
#include <cstdint>
#include <string>

namespace flickport {

struct PageFields {
    std::string pageurl;
    std::string param;
    std::string extra;
    std::string pagesuffix;
};

class PageWindow {
public:
    virtual ~PageWindow() = default;
    virtual void StartPage(const std::string& url, const std::string& urltext, const std::string& param,
                           const std::string& extra) = 0;
    virtual void StopPage() = 0;
    virtual PageFields RegistrationFields() const = 0;
    // Moves the window to (left, top) and shows it.
    virtual void ShowAt(int left, int top) = 0;
    // At shutdown, on the host thread while the message loop still runs: stop
    // the page and its timer and tell the page's threads to end.
    virtual void Close() = 0;

    // What the main proxy's video detection reads and changes, from worker
    // threads: durationmode (the page's site sizes the stand-by video and the
    // timer by the real video's duration), durationraw and durationsec,
    // partindex (one number per detected video: the new value) and Timer1
    // (new interval, restarted).
    virtual bool DurationMode() const = 0;
    virtual std::int64_t DurationSec() const = 0;
    virtual void SetDuration(const std::array<std::uint8_t, 8>& raw, std::int64_t seconds) = 0;
    virtual std::int32_t NextPartIndex() = 0;
    virtual void RestartTimer(std::uint32_t intervalMs) = 0;
};

// The handle the host receives from startdll and in TOutProc calls.
inline void* HostHandle(PageWindow* page)
{
    return static_cast<void*>(page);
}

} // namespace flickport
