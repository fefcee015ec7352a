#pragma once
// Name resolution for outgoing connections. The socket layer asks a Dialer
// for the addresses of a host, so tests can send any host name to a fake
// server on 127.0.0.1 without touching the system resolver.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/endpoint.h"

namespace flickport {

class Dialer {
public:
    virtual ~Dialer() = default;
    // The addresses to try, in order; empty when the name is unknown.
    virtual std::vector<Endpoint> resolve(const std::string& host, std::uint16_t port) const = 0;
};

// getaddrinfo; numeric addresses resolve as themselves.
const Dialer& systemDialer();

// A fixed table of host name -> numeric address (names compared without
// letter case); numeric hosts resolve as themselves, other names not at all.
class HostMapDialer : public Dialer {
public:
    HostMapDialer() = default;
    HostMapDialer(std::initializer_list<std::pair<const std::string, std::string>> entries);
    void add(const std::string& host, const std::string& ip);
    std::vector<Endpoint> resolve(const std::string& host, std::uint16_t port) const override;

private:
    std::map<std::string, std::string> hosts_;
};

} // namespace flickport
