/*
 * Decodes the host's address list by turning each pair of hex digits into a byte and XORing it
 * with the key byte taken from the first pair.
 */
#include "core/hex_xor_decode.h"

#include <optional>
#include <stdexcept>

namespace flickport {
namespace {

std::optional<unsigned> HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return unsigned(c - '0');
    if (c >= 'a' && c <= 'f')
        return unsigned(c - 'a' + 10);
    if (c >= 'A' && c <= 'F')
        return unsigned(c - 'A' + 10);
    return std::nullopt;
}

std::optional<unsigned char> HexByte(char high, char low)
{
    const auto h = HexDigit(high);
    const auto l = HexDigit(low);
    if (!h || !l)
        return std::nullopt;
    // For example, digits 'a' and '3' give 10*16+3 = 163.
    return static_cast<unsigned char>(*h * 16 + *l);
}

} // namespace

std::string HexXorDecode(std::string_view text)
{
    const auto key = text.size() >= 2 ? HexByte(text[0], text[1]) : std::nullopt;
    if (!key)
        throw std::invalid_argument("address list key is not hexadecimal");
    const auto rest = text.substr(2);
    std::string out;
    out.reserve(rest.size() / 2);
    // The test i + 1 < size skips a lone last digit; with only the key present, rest is empty and
    // the result is empty.
    for (std::size_t i = 0; i + 1 < rest.size(); i += 2) {
        const auto byte = HexByte(rest[i], rest[i + 1]);
        if (!byte)
            break;
        // With key 0x20 and the pair "41", the output byte is 0x41 ^ 0x20 = 0x61.
        out.push_back(static_cast<char>(*byte ^ *key));
    }
    return out;
}

} // namespace flickport
