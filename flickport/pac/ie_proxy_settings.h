#pragma once
// Steering the user's and this process's web traffic through the proxies:
// SetAutoConfig publishes (or withdraws) the PAC address in the user's
// Internet Settings key, SetProcessProxy makes the main proxy the proxy of
// this process. Both then tell the Internet options what changed.

#include <string>
#include <string_view>

#include "desktop/inet_settings.h"
#include "desktop/registry_store.h"

namespace flickport {

inline constexpr std::string_view InternetSettingsKey =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// "http://" + host + ":" + port + "/application.pac"
std::string PacAddress(std::string_view host, std::string_view port);
// "ftp=" + hp + ";gopher=" + hp + ";http=" + hp with hp = host:port
std::string ProcessProxyText(std::string_view host, std::string_view port);

// False, with nothing done beyond, when the key cannot be opened. The
// process's own proxy stays as it is (the main proxy once it runs).
bool SetAutoConfig(const RegistryStore& registry, InternetSettings& internet, std::string_view host,
                   std::string_view port, std::string_view bypass, bool enable);
// Always true; a registry failure is ignored.
bool SetProcessProxy(const RegistryStore& registry, InternetSettings& internet, std::string_view host,
                     std::string_view port);

} // namespace flickport
