#pragma once
// One HTTP(S) GET of the minimal browser: through the given proxy (direct
// when none), redirects followed within http and https, cancellable by a
// stop request, every wait for data bounded.

#include <cstddef>
#include <optional>
#include <stop_token>
#include <string>

namespace flickport {

struct BrowserRequest {
    std::string url;
    std::string proxy;        // "host:port"; empty: straight to the server
    std::string referer;      // empty: none
    bool page = false;        // a document: compressed answers welcome
    std::size_t maxBytes = 0; // the body is cut here (0: no limit)
};

struct BrowserResponse {
    long status = 0;
    std::string finalUrl;
    std::string body;
    bool complete = false; // the whole body arrived, not cut and not stopped
    bool mayStore = true;  // no "no-store"/"no-cache" in Cache-Control or Pragma
};

// nullopt when nothing came back (no connection, stopped, refused scheme).
std::optional<BrowserResponse> BrowserFetch(const BrowserRequest& request, std::stop_token stop);

} // namespace flickport
