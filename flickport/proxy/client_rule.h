#pragma once
// Who may use a proxy: the main and PAC proxies serve this machine only,
// the LAN proxy other machines only and only while a token is set.

#include <string_view>

namespace flickport {

enum class ClientRule { localOnly, remoteWithToken };

bool ClientAdmitted(ClientRule rule, std::string_view clientAddress, std::string_view token);

} // namespace flickport
