// The proxy auto-configuration script served as "application.pac".
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace flickport {

// The port 1..65535 given as decimal digits only, written without leading zeros;
// nullopt for any other text, which must never reach the script.
std::optional<std::string> ValidatedPort(std::string_view portText);

// The script sending ".flv" and ".mp4" requests to "localhost:" + port; nullopt
// when the port text is not a valid port.
std::optional<std::string> PacScript(std::string_view portText);

} // namespace flickport
