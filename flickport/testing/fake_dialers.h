#pragma once
// Name resolution for tests: host names go to fake servers on 127.0.0.1,
// never to the system resolver.

#include <cstdint>
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "sockets/dialer.h"

namespace flickport::fakes {

// A fixed table of host name -> numeric address (names compared without
// letter case); numeric hosts resolve as themselves, other names not at all.
class HostMapDialer : public Dialer {
public:
    HostMapDialer() = default;
    HostMapDialer(std::initializer_list<std::pair<const std::string, std::string>> entries);
    void Add(const std::string& host, const std::string& ip);
    std::vector<Endpoint> Resolve(const std::string& host, std::uint16_t port) const override;

private:
    std::map<std::string, std::string> hosts_;
};

// Every name in names resolves to 127.0.0.1 on port, whatever port was asked
// for; any other name resolves to nothing, so no test reaches another address.
class LoopbackDialer : public Dialer {
public:
    LoopbackDialer(std::set<std::string> names, std::uint16_t port) : names_(std::move(names)), port_(port) {}
    std::vector<Endpoint> Resolve(const std::string& host, std::uint16_t port) const override;

private:
    std::set<std::string> names_;
    std::uint16_t port_;
};

} // namespace flickport::fakes
