// What a site parser may use of the resolver thread that calls it: page
// fetches on the thread's socket, its stop flag and the site host table.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace flickport {

class SiteHosts;

// How a site's player words a request: its request lines, `hostLine` (the
// finished "Host: " line) among them, for the request target; the empty
// line that ends the request is added after them. A site that needs one
// defines it in its own file; with kPlainPage, FetchPage sends a plain page
// request.
using RequestStyle = std::vector<std::string> (*)(std::string_view target, const std::string& hostLine,
                                                  const SiteHosts& hosts);
// No style of a site's own: a plain page request.
inline constexpr RequestStyle kPlainPage = nullptr;

// Addresses found, in part order; parsers only append.
using ResultList = std::vector<std::string>;

class ResolverSession {
public:
    virtual ~ResolverSession() = default;

    // One GET of `url`, worded as `style` says; body unpacked, head = status
    // line and header lines, each ended by CR LF. False when nothing usable
    // came back.
    virtual bool FetchPage(const std::string& url, std::string& body, std::string& head, RequestStyle style) = 0;
    virtual bool Terminated() const = 0;
    virtual const SiteHosts& Hosts() const = 0;
};

} // namespace flickport
