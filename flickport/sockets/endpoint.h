#pragma once
// A socket address (IPv4 or IPv6) as a value, with the few questions the
// proxies ask of one.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <sys/socket.h>

namespace flickport {

struct Endpoint {
    sockaddr_storage storage{};
    socklen_t length = 0;

    const sockaddr* Address() const { return reinterpret_cast<const sockaddr*>(&storage); }
    int Family() const { return storage.ss_family; }
};

// "127.0.0.1", "::1" and the like; nullopt for anything that is not a numeric address.
std::optional<Endpoint> NumericEndpoint(std::string_view ip, std::uint16_t port);

// The address part as text; an IPv4 address mapped into IPv6 shows as plain IPv4.
std::string EndpointAddressText(const Endpoint& e);

// This machine's own addresses that need no interface: 127/8, 0/8, ::1, ::
// (also in their IPv4-mapped forms). Connecting there reaches local services.
bool IsLocalOnlyAddress(const Endpoint& e);

// A local-only address or one of this machine's interface addresses (asked
// afresh each time, so a new interface address counts at once).
bool IsThisMachinesAddress(const Endpoint& e);

} // namespace flickport
