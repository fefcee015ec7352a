/*
 * Resolves host names for outgoing connections with getaddrinfo behind the Dialer interface.
 * SystemDialer hands out one process-wide instance that is never freed.
 */
#include "sockets/dialer.h"

#include <netdb.h>

#include <cstring>
#include <memory>

namespace flickport {
namespace {

class GetaddrinfoDialer final : public Dialer {
public:
    std::vector<Endpoint> Resolve(const std::string& host, std::uint16_t port) const override
    {
        if (host.empty())
            return {};
        // Numeric addresses skip the system resolver.
        if (auto numeric = NumericEndpoint(host, port))
            return {*numeric};
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        // Only address families configured on this host are returned.
        hints.ai_flags = AI_ADDRCONFIG;
        addrinfo* found = nullptr;
        const std::string service = std::to_string(port);
        if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found)
            return {};
        // Frees the list on every return below.
        std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> guard(found, &freeaddrinfo);
        std::vector<Endpoint> result;
        for (const addrinfo* a = found; a; a = a->ai_next) {
            // Entries that would overflow the endpoint's storage are skipped.
            if (a->ai_addrlen > sizeof(sockaddr_storage))
                continue;
            Endpoint e;
            std::memcpy(&e.storage, a->ai_addr, a->ai_addrlen);
            e.length = a->ai_addrlen;
            result.push_back(e);
        }
        return result;
    }
};

} // namespace

const Dialer& SystemDialer()
{
    // Never destroyed: threads still resolving at exit must find it.
    static const GetaddrinfoDialer& dialer = *new GetaddrinfoDialer;
    return dialer;
}

} // namespace flickport
