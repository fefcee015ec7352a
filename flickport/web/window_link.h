#pragma once
// What the web page window borrows from the settings window: its message
// loop and window handle, the Internet settings and the browser cache. The
// page's timer, its browser and its threads reach them only through this
// link, which the window cuts when it closes, so nothing touches them once
// the settings window is going away.

#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "desktop/inet_settings.h"
#include "desktop/message_loop.h"
#include "desktop/url_cache.h"

namespace flickport {

class WindowLink {
public:
    WindowLink(MessageLoop& loop, WindowHandle window, InternetSettings& internet, UrlCache& cache)
        : loop_(&loop),
          window_(window),
          internet_(&internet),
          cache_(&cache)
    {}

    // False once cut or when the loop refuses.
    bool Post(std::uint32_t msg, std::uintptr_t wparam = 0);
    bool SetTimer(std::uintptr_t id, std::uint32_t intervalMs);
    void KillTimer(std::uintptr_t id);
    // The process proxy for plain http as "host:port"; empty when direct.
    std::string HttpProxy();
    bool IsCached(const std::string& url);
    void Store(const std::string& url, const std::string& body);
    // Cuts the link; gives back the loop and window it held (loop null when
    // it was cut before), so the caller can remove the window unlocked.
    std::pair<MessageLoop*, WindowHandle> Cut();

private:
    std::mutex mutex_;
    MessageLoop* loop_;
    WindowHandle window_;
    InternetSettings* internet_;
    UrlCache* cache_;
};

} // namespace flickport
