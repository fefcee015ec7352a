// The request texts the resolver sends: the service request and the page
// requests of FetchPage. Header lines are fixed; a site whose player words
// its requests otherwise gives its own lines (RequestStyle).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "resolvers/resolver_session.h"

namespace flickport {

// host, plus ":" + port unless the port is exactly "80".
std::string HostHeaderValue(std::string_view host, std::string_view port);

// Texts that reach a request line or header must not be able to end it or
// add to it: no control characters, spaces or line ends, and not empty.
bool IsSafeRequestText(std::string_view text);

std::string ApiRequestText(std::string_view uri, std::string_view host, std::string_view port);

// The lines of a plain page request, `hostLine` among them.
std::vector<std::string> PageRequestLines(std::string_view target, const std::string& hostLine);

// A FetchPage request: plain without a style.
std::string FetchRequestText(std::string_view target, std::string_view host, std::string_view port,
                             const SiteHosts& hosts, RequestStyle style = nullptr);

} // namespace flickport
