#include "sockets/endpoint.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <cstring>

namespace flickport {

std::optional<Endpoint> NumericEndpoint(std::string_view ip, std::uint16_t port)
{
    const std::string text(ip);
    Endpoint e;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&e.storage);
    // IPv4 text is tried first; text with colons parses only as IPv6. The port is stored in
    // network byte order.
    if (inet_pton(AF_INET, text.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        v4->sin_port = htons(port);
        e.length = sizeof(sockaddr_in);
        return e;
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&e.storage);
    if (inet_pton(AF_INET6, text.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(port);
        e.length = sizeof(sockaddr_in6);
        return e;
    }
    return std::nullopt;
}

namespace {

std::optional<in_addr> AsIpv4(const Endpoint& e)
{
    if (e.Family() == AF_INET)
        return reinterpret_cast<const sockaddr_in*>(&e.storage)->sin_addr;
    if (e.Family() == AF_INET6) {
        const auto& a6 = reinterpret_cast<const sockaddr_in6*>(&e.storage)->sin6_addr;
        if (IN6_IS_ADDR_V4MAPPED(&a6)) {
            in_addr a4;
            // The IPv4 address is the last four of the sixteen bytes.
            std::memcpy(&a4, a6.s6_addr + 12, 4);
            return a4;
        }
    }
    return std::nullopt;
}

bool SameAddress(const Endpoint& e, const sockaddr* other)
{
    if (!other)
        return false;
    const auto mine = AsIpv4(e);
    // Ports are ignored. An IPv4 interface address matches a plain or mapped IPv4 endpoint.
    if (other->sa_family == AF_INET)
        return mine && mine->s_addr == reinterpret_cast<const sockaddr_in*>(other)->sin_addr.s_addr;
    // Two IPv6 addresses compare on all sixteen bytes; an IPv6 interface never matches an IPv4
    // endpoint.
    if (other->sa_family == AF_INET6 && e.Family() == AF_INET6) {
        const auto& a = reinterpret_cast<const sockaddr_in6*>(&e.storage)->sin6_addr;
        const auto& b = reinterpret_cast<const sockaddr_in6*>(other)->sin6_addr;
        return std::memcmp(&a, &b, sizeof a) == 0;
    }
    return false;
}

} // namespace

std::string EndpointAddressText(const Endpoint& e)
{
    char buf[INET6_ADDRSTRLEN] = {};
    if (auto a4 = AsIpv4(e))
        return inet_ntop(AF_INET, &*a4, buf, sizeof buf) ? buf : "";
    if (e.Family() == AF_INET6) {
        const auto& a6 = reinterpret_cast<const sockaddr_in6*>(&e.storage)->sin6_addr;
        return inet_ntop(AF_INET6, &a6, buf, sizeof buf) ? buf : "";
    }
    return {};
}

bool IsLocalOnlyAddress(const Endpoint& e)
{
    if (auto a4 = AsIpv4(e)) {
        const auto first = std::uint8_t(ntohl(a4->s_addr) >> 24);
        return first == 127 || first == 0;
    }
    if (e.Family() == AF_INET6) {
        const auto& a6 = reinterpret_cast<const sockaddr_in6*>(&e.storage)->sin6_addr;
        return IN6_IS_ADDR_LOOPBACK(&a6) || IN6_IS_ADDR_UNSPECIFIED(&a6);
    }
    return false;
}

bool IsThisMachinesAddress(const Endpoint& e)
{
    if (IsLocalOnlyAddress(e))
        return true;
    ifaddrs* list = nullptr;
    // If the interfaces cannot be listed, only the local-only ranges count.
    if (getifaddrs(&list) != 0)
        return false;
    bool found = false;
    // Stops at the first match; interface entries without an address compare false.
    for (const ifaddrs* i = list; i && !found; i = i->ifa_next)
        found = SameAddress(e, i->ifa_addr);
    freeifaddrs(list);
    return found;
}

} // namespace flickport
