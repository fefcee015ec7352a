/*
 * Parses port text: only ASCII digits are accepted and the value must lie in 1..65535, so leading
 * zeros count ("08080" is 8080).
 */
#include "sockets/port_text.h"

namespace flickport {

std::optional<std::uint16_t> ParsePortText(std::string_view text)
{
    // At most five digits keeps value at or below 99999, so the unsigned arithmetic below cannot
    // overflow.
    if (text.empty() || text.size() > 5)
        return std::nullopt;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + unsigned(c - '0');
    }
    if (value < 1 || value > 65535)
        return std::nullopt;
    return std::uint16_t(value);
}

} // namespace flickport
