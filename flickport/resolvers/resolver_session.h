// What a site parser may use of the resolver thread that calls it: page
// fetches on the thread's socket, its stop flag and the site host table.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace flickport {

struct SiteHosts;

// Request variants of FetchPage: a plain page, the ku6 file request and the
// qq request (their header lines differ; the sites' own are in their files).
enum class FetchKind : std::uint8_t { Plain = 0, Ku6File = 1, Qq = 11 };

// Addresses found, in part order; parsers only append.
using ResultList = std::vector<std::string>;

class ResolverSession {
public:
    virtual ~ResolverSession() = default;

    // One GET of `url`; body unpacked, head = status line and header lines,
    // each ended by CR LF. False when nothing usable came back.
    virtual bool FetchPage(const std::string& url, std::string& body, std::string& head, FetchKind kind) = 0;
    virtual bool Terminated() const = 0;
    virtual const SiteHosts& Hosts() const = 0;
};

} // namespace flickport
