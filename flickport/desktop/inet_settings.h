#pragma once
// The Internet options of this process, reduced to the three calls the
// library makes: option 38 (proxy) applies a proxy information record to
// the process-wide proxy setting that the browser layer reads; options 39
// (settings changed) and 37 (refresh) carry no data. Every call is recorded
// so tests can see the sequence.

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace flickport {

inline constexpr std::uint32_t INTERNET_OPTION_REFRESH = 37;
inline constexpr std::uint32_t INTERNET_OPTION_PROXY = 38;
inline constexpr std::uint32_t INTERNET_OPTION_SETTINGS_CHANGED = 39;
inline constexpr std::uint32_t INTERNET_OPEN_TYPE_DIRECT = 1;
inline constexpr std::uint32_t INTERNET_OPEN_TYPE_PROXY = 3;

struct InternetProxyInfo {
    std::uint32_t accessType = INTERNET_OPEN_TYPE_DIRECT;
    std::string proxy; // "http=h:p;ftp=h:p" or a single "h:p"
    std::string proxyBypass;
    bool operator==(const InternetProxyInfo&) const = default;
};

struct InternetOptionCall {
    std::uint32_t option = 0;
    std::optional<InternetProxyInfo> info;
    bool operator==(const InternetOptionCall&) const = default;
};

struct ProxyEndpoint {
    std::string host;
    std::string port;
    bool operator==(const ProxyEndpoint&) const = default;
};

// The proxy for plain http in a proxy text: its "http=" entry, else its
// single entry without a scheme name; "scheme://" and any path are dropped.
std::optional<ProxyEndpoint> HttpProxyOf(const std::string& proxyText);

class InternetSettings {
public:
    // False for an unknown option or option 38 without a record.
    bool InternetSetOption(std::uint32_t option, const InternetProxyInfo* info = nullptr);

    // The proxy the process uses now; empty when it goes direct.
    std::optional<InternetProxyInfo> Proxy() const;
    std::optional<ProxyEndpoint> HttpProxy() const;
    std::vector<InternetOptionCall> Calls() const;

private:
    mutable std::mutex mutex_;
    std::optional<InternetProxyInfo> proxy_;
    std::vector<InternetOptionCall> calls_;
};

// The one setting of this process, as the system keeps one per process.
InternetSettings& ProcessInternetSettings();

} // namespace flickport
