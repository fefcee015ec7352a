/*
 * HostMapDialer lowercases names both when it stores them and when it looks them up, so a match
 * ignores ASCII case. A name missing from its table is tried as a numeric address. LoopbackDialer
 * needs an exact, case-sensitive match in its set and ignores the asked port, always answering
 * with its own.
 */
#include "testing/fake_dialers.h"

#include "base/ascii_case.h"

namespace flickport::fakes {

HostMapDialer::HostMapDialer(std::initializer_list<std::pair<const std::string, std::string>> entries)
{
    for (const auto& [host, ip] : entries)
        Add(host, ip);
}

void HostMapDialer::Add(const std::string& host, const std::string& ip)
{
    // Adding a name a second time replaces its address.
    hosts_[ToLowerAscii(host)] = ip;
}

std::vector<Endpoint> HostMapDialer::Resolve(const std::string& host, std::uint16_t port) const
{
    const auto it = hosts_.find(ToLowerAscii(host));
    const std::string& ip = it != hosts_.end() ? it->second : host;
    if (auto e = NumericEndpoint(ip, port))
        return {*e};
    return {};
}

std::vector<Endpoint> LoopbackDialer::Resolve(const std::string& host, std::uint16_t) const
{
    if (!names_.contains(host))
        return {};
    return {*NumericEndpoint("127.0.0.1", port_)};
}

} // namespace flickport::fakes
