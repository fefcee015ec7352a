#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/dialer.h"

namespace flickport::fakes {

// Every name in names resolves to 127.0.0.1 on port, whatever port was asked
// for; any other name resolves to nothing, so no test reaches another address.
class LoopbackDialer : public Dialer {
public:
    LoopbackDialer(std::set<std::string> names, std::uint16_t port) : names_(std::move(names)), port_(port) {}
    std::vector<Endpoint> resolve(const std::string& host, std::uint16_t port) const override;

private:
    std::set<std::string> names_;
    std::uint16_t port_;
};

} // namespace flickport::fakes
