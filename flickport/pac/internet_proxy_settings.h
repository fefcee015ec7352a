// Steering web traffic through the library's proxies: the current user's
// automatic-configuration address (the PAC proxy) and this process's own
// proxy (the main proxy).
#pragma once

#include <string>
#include <string_view>

#include "platform/inet_settings.h"
#include "platform/registry_store.h"

namespace flickport {

inline constexpr std::string_view kInternetSettingsKey =
    "\\Software\\Microsoft\\Windows\\CurrentVersion\\Internet Settings";

// "http://" + host + ":" + port + "/application.pac"
std::string PacAddress(std::string_view host, std::string_view port);

// "ftp=h:p;gopher=h:p;http=h:p"
std::string ProcessProxyText(std::string_view host, std::string_view port);

// Writes (enable) or deletes (disable) "AutoConfigURL" and tells the system
// its settings changed. False, with nothing else done, when the key cannot be
// opened. This process's own proxy is left alone: the library's browser must
// keep browsing through the main proxy whether the PAC proxy runs or not.
bool SetAutoConfig(const std::string& host, const std::string& port, const std::string& bypass, bool enable,
                   const RegistryStore& store = RegistryStore(),
                   InternetSettings& options = ProcessInternetSettings());

// Makes host:port this process's proxy; registry failures are ignored.
bool SetProcessProxy(const std::string& host, const std::string& port, const RegistryStore& store = RegistryStore(),
                     InternetSettings& options = ProcessInternetSettings());

} // namespace flickport
