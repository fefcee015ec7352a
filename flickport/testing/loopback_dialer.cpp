#include "testing/loopback_dialer.h"

namespace flickport::fakes {

std::vector<Endpoint> LoopbackDialer::resolve(const std::string& host, std::uint16_t) const
{
    // An unknown name gives an empty list, not an error.
    if (!names_.contains(host))
        return {};
    return {*numericEndpoint("127.0.0.1", port_)};
}

} // namespace flickport::fakes
