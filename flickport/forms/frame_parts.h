#pragma once
// What the settings window is built from: the makers of the listeners and of
// the web page window, the platform stores and the clock. LibraryParts()
// (exports/library_wiring.h) is the library's real wiring; tests pass fakes.

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "base/tick.h"
#include "core/page_window.h"
#include "desktop/inet_settings.h"
#include "desktop/registry_store.h"
#include "desktop/url_cache.h"
#include "proxy/proxy_listener.h"

namespace flickport {

class TproxyForm;

struct FrameParts {
    std::function<std::unique_ptr<ProxyListener>(ProxyKind, std::shared_ptr<Tpyxinfo>)> makeListener;
    // Called once the form's settings object and message loop exist.
    std::function<std::shared_ptr<PageWindow>(TproxyForm&)> makePage;
    std::filesystem::path registryFile = RegistryStore::DefaultFile();
    std::filesystem::path urlCacheFolder = UrlCache::DefaultFolder();
    InternetSettings* internet = &ProcessInternetSettings();
    TickSource tick = GetTickCount;
    std::function<bool(const std::string& folder)> openFolder;
    // How long shutdown waits for worker and page threads.
    std::chrono::milliseconds shutdownWait{3000};
};

} // namespace flickport
