/*
 * Points the system's Internet settings at the local proxies through the registry store and the
 * Internet option calls. SetAutoConfig writes or removes the auto-config script address served on
 * the given port, and SetProcessProxy gives one host:port to the ftp, gopher and http schemes.
 * Both then tell the settings layer that its options changed.
 */
#include "core/ie_proxy_settings.h"

namespace flickport {

std::string PacAddress(std::string_view host, std::string_view port)
{
    return "http://" + std::string(host) + ":" + std::string(port) + "/application.pac";
}

std::string ProcessProxyText(std::string_view host, std::string_view port)
{
    const std::string hp = std::string(host) + ":" + std::string(port);
    return "ftp=" + hp + ";gopher=" + hp + ";http=" + hp;
}

bool SetAutoConfig(const RegistryStore& registry, InternetSettings& internet, std::string_view host,
                   std::string_view port, std::string_view bypass, bool enable)
{
    const auto address = PacAddress(host, port);
    auto key = registry.OpenKey(InternetSettingsKey);
    // When the key cannot be opened, nothing is written or applied.
    if (!key)
        return false;
    if (enable) {
        key->WriteString("AutoConfigURL", address);
        key->WriteInteger("ProxyHttp1.1", 1);
    } else {
        key->DeleteValue("AutoConfigURL");
    }
    const InternetProxyInfo info{INTERNET_OPEN_TYPE_PROXY, address, std::string(bypass)};
    internet.InternetSetOption(INTERNET_OPTION_PROXY, &info);
    internet.InternetSetOption(INTERNET_OPTION_SETTINGS_CHANGED);
    internet.InternetSetOption(INTERNET_OPTION_REFRESH);
    return true;
}

bool SetProcessProxy(const RegistryStore& registry, InternetSettings& internet, std::string_view host,
                     std::string_view port)
{
    // A key that fails to open is skipped, and the process proxy is applied anyway, so the result
    // is true in every case.
    if (auto key = registry.OpenKey(InternetSettingsKey))
        key->WriteInteger("ProxyHttp1.1", 1);
    const InternetProxyInfo info{INTERNET_OPEN_TYPE_PROXY, ProcessProxyText(host, port), ""};
    internet.InternetSetOption(INTERNET_OPTION_PROXY, &info);
    internet.InternetSetOption(INTERNET_OPTION_SETTINGS_CHANGED);
    return true;
}

} // namespace flickport
