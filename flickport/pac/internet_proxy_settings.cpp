#include "pac/internet_proxy_settings.h"

namespace flickport {
namespace {

constexpr std::string_view kAutoConfigUrl = "AutoConfigURL";
constexpr std::string_view kProxyHttp11 = "ProxyHttp1.1";

std::string HostPort(std::string_view host, std::string_view port) {
    return std::string(host) + ":" + std::string(port);
}

} // namespace

std::string PacAddress(std::string_view host, std::string_view port) {
    return "http://" + HostPort(host, port) + "/application.pac";
}

std::string ProcessProxyText(std::string_view host, std::string_view port) {
    const std::string hp = HostPort(host, port);
    return "ftp=" + hp + ";gopher=" + hp + ";http=" + hp;
}

bool SetAutoConfig(const std::string& host, const std::string& port, const std::string& /*bypass*/, bool enable,
                   const RegistryStore& store, InternetSettings& options) {
    auto key = store.OpenKey(kInternetSettingsKey);
    if (!key) return false;
    if (enable) {
        key->WriteString(kAutoConfigUrl, PacAddress(host, port));
        key->WriteInteger(kProxyHttp11, 1);
    } else {
        key->DeleteValue(kAutoConfigUrl);
    }
    // The PAC address is not handed to option 38: that would make the PAC
    // proxy this process's proxy and, once it stops, leave the library's
    // browser with none. Other programs read the address from the key.
    options.InternetSetOption(INTERNET_OPTION_SETTINGS_CHANGED);
    options.InternetSetOption(INTERNET_OPTION_REFRESH);
    return true;
}

bool SetProcessProxy(const std::string& host, const std::string& port, const RegistryStore& store,
                     InternetSettings& options) {
    if (auto key = store.OpenKey(kInternetSettingsKey)) key->WriteInteger(kProxyHttp11, 1);
    const InternetProxyInfo info{INTERNET_OPEN_TYPE_PROXY, ProcessProxyText(host, port), ""};
    options.InternetSetOption(INTERNET_OPTION_PROXY, &info);
    options.InternetSetOption(INTERNET_OPTION_SETTINGS_CHANGED);
    return true;
}

} // namespace flickport
