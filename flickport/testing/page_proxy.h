#pragma once
// A loopback proxy (or origin) for the page tests: it answers every request
// from a table of absolute addresses (404 for the rest) and records what was
// asked, so a test sees exactly what the browser fetched. Requests in origin
// form are recorded with their Host as an absolute address.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "testing/routed_origin.h"

namespace flickport::testing_support {

class PageProxy {
public:
    void Serve(const std::string& url, const std::string& body, const std::string& type = "text/html");
    // Answers url with a 302 to location (as written in the Location field).
    void Redirect(const std::string& url, const std::string& location);
    // "127.0.0.1:port"
    std::string Address() const;
    std::vector<std::string> Requested();
    // The named header field of the first request for url; empty when none.
    std::string HeaderOf(const std::string& url, std::string_view name);
    // True when url was asked for within the wait.
    bool WaitRequested(const std::string& url, std::chrono::milliseconds wait = std::chrono::seconds(10));

private:
    fakes::RoutedOrigin origin_{&AbsoluteUrl};

    static std::string AbsoluteUrl(const fakes::OriginRequest& request);
};

} // namespace flickport::testing_support
