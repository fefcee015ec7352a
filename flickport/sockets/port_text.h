#pragma once
// Port numbers arrive as text from the host and from addresses; only a plain
// decimal 1..65535 names a port.

#include <cstdint>
#include <optional>
#include <string_view>

namespace flickport {

std::optional<std::uint16_t> ParsePortText(std::string_view text);

} // namespace flickport
