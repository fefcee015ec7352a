/*
 * Models this process's Internet options. InternetSetOption records every accepted call and, for
 * option 38, stores or clears the current proxy record. HttpProxy parses that record's text
 * through HttpProxyOf to find the plain-http endpoint. One mutex guards both the record and the
 * call log, and ProcessInternetSettings hands out a single instance for the whole process.
 */
#include "desktop/inet_settings.h"

#include <string_view>

namespace flickport {
namespace {

// Strips spaces only; tabs and other whitespace stay.
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

std::optional<ProxyEndpoint> EndpointOf(std::string_view entry)
{
    entry = Trimmed(entry);
    if (const auto scheme = entry.find("://"); scheme != std::string_view::npos)
        entry.remove_prefix(scheme + 3);
    // Drops everything from the first slash on; with no slash, find gives npos and substr keeps
    // the whole entry.
    entry = entry.substr(0, entry.find('/'));
    if (entry.empty())
        return std::nullopt;
    const auto colon = entry.rfind(':');
    if (colon == std::string_view::npos)
        return ProxyEndpoint{std::string(entry), "80"};
    return ProxyEndpoint{std::string(entry.substr(0, colon)), std::string(entry.substr(colon + 1))};
}

} // namespace

std::optional<ProxyEndpoint> HttpProxyOf(const std::string& proxyText)
{
    // The first entry without '=' is kept as a fallback, used only if no "http=" entry turns up.
    std::optional<std::string_view> plain;
    std::string_view rest = proxyText;
    while (!rest.empty()) {
        // Entries are split at ';' or space, and the empty ones that doubled separators leave are
        // skipped. Example: "ftp=a:1;http=b:2" returns b:2 at the second entry.
        const auto end = rest.find_first_of("; ");
        const auto entry = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        const auto equals = entry.find('=');
        if (equals == std::string_view::npos) {
            if (!entry.empty() && !plain)
                plain = entry;
        } else if (entry.substr(0, equals) == "http") {
            return EndpointOf(entry.substr(equals + 1));
        }
    }
    return plain ? EndpointOf(*plain) : std::nullopt;
}

bool InternetSettings::InternetSetOption(std::uint32_t option, const InternetProxyInfo* info)
{
    std::lock_guard lock(mutex_);
    switch (option) {
    case INTERNET_OPTION_PROXY:
        if (info == nullptr)
            return false;
        calls_.push_back({option, *info});
        // A record of any other access type clears the proxy, so the process goes direct, but the
        // call is still logged.
        if (info->accessType == INTERNET_OPEN_TYPE_PROXY)
            proxy_ = *info;
        else
            proxy_.reset();
        return true;
    case INTERNET_OPTION_SETTINGS_CHANGED:
    case INTERNET_OPTION_REFRESH:
        calls_.push_back({option, std::nullopt});
        return true;
    // Unknown options are neither applied nor logged.
    default:
        return false;
    }
}

std::optional<InternetProxyInfo> InternetSettings::Proxy() const
{
    std::lock_guard lock(mutex_);
    return proxy_;
}

std::optional<ProxyEndpoint> InternetSettings::HttpProxy() const
{
    const auto proxy = Proxy();
    // Empty when the process goes direct or the text has no usable entry.
    return proxy ? HttpProxyOf(proxy->proxy) : std::nullopt;
}

std::vector<InternetOptionCall> InternetSettings::Calls() const
{
    std::lock_guard lock(mutex_);
    return calls_;
}

InternetSettings& ProcessInternetSettings()
{
    // Never destroyed, so no order of destruction at exit can reach it freed.
    static InternetSettings& settings = *new InternetSettings;
    return settings;
}

} // namespace flickport
