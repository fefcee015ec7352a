// The proxy auto-configuration script served as "application.pac".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace flickport {

// The name the script is asked for and published under.
inline constexpr std::string_view kPacScriptName = "application.pac";

// The script sending ".flv" and ".mp4" requests to "localhost:" + port; nullopt
// when the port text is not a decimal port 1..65535.
std::optional<std::string> PacScript(std::string_view portText);

// The script as the PAC proxy sends it: an HTTP/1.0 status line and a head
// naming its type and length, then the script's bytes unchanged. Browsers
// refuse a script without a head.
std::optional<std::string> PacScriptReply(std::string_view portText);

} // namespace flickport
