#pragma once
// Name resolution for outgoing connections. The socket layer asks a Dialer
// for the addresses of a host, so tests can send any host name to a fake
// server on 127.0.0.1 without touching the system resolver (their dialers
// are in testing/fake_dialers.h).

#include <cstdint>
#include <string>
#include <vector>

#include "sockets/endpoint.h"

namespace flickport {

class Dialer {
public:
    virtual ~Dialer() = default;
    // The addresses to try, in order; empty when the name is unknown.
    virtual std::vector<Endpoint> Resolve(const std::string& host, std::uint16_t port) const = 0;
};

// getaddrinfo; numeric addresses resolve as themselves.
const Dialer& SystemDialer();

} // namespace flickport
