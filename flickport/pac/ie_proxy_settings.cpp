#include "pac/ie_proxy_settings.h"

#include "pac/pac_script.h"

namespace flickport {

std::string PacAddress(std::string_view host, std::string_view port)
{
    return "http://" + std::string(host) + ":" + std::string(port) + "/" + std::string(kPacScriptName);
}

std::string ProcessProxyText(std::string_view host, std::string_view port)
{
    const std::string hp = std::string(host) + ":" + std::string(port);
    return "ftp=" + hp + ";gopher=" + hp + ";http=" + hp;
}

bool SetAutoConfig(const RegistryStore& registry, InternetSettings& internet, std::string_view host,
                   std::string_view port, std::string_view /*bypass*/, bool enable)
{
    const auto address = PacAddress(host, port);
    auto key = registry.OpenKey(InternetSettingsKey);
    if (!key)
        return false;
    if (enable) {
        key->WriteString("AutoConfigURL", address);
        key->WriteInteger("ProxyHttp1.1", 1);
    } else {
        key->DeleteValue("AutoConfigURL");
    }
    // The PAC address does not go to option 38: that would make the PAC proxy
    // this process's proxy and, once it stops, leave the library's browser
    // with none. Other programs read the address from the key.
    internet.InternetSetOption(INTERNET_OPTION_SETTINGS_CHANGED);
    internet.InternetSetOption(INTERNET_OPTION_REFRESH);
    return true;
}

bool SetProcessProxy(const RegistryStore& registry, InternetSettings& internet, std::string_view host,
                     std::string_view port)
{
    if (auto key = registry.OpenKey(InternetSettingsKey))
        key->WriteInteger("ProxyHttp1.1", 1);
    const InternetProxyInfo info{INTERNET_OPEN_TYPE_PROXY, ProcessProxyText(host, port), ""};
    internet.InternetSetOption(INTERNET_OPTION_PROXY, &info);
    internet.InternetSetOption(INTERNET_OPTION_SETTINGS_CHANGED);
    return true;
}

} // namespace flickport
