#pragma once
// The host's scrambled address list: two hex digits give a key byte, the
// rest is hex pairs (either case) each XORed with the key. An odd last digit
// is ignored; decoding stops at the first pair that is not hexadecimal.
// Throws std::invalid_argument when the key digits are not hexadecimal.

#include <string>
#include <string_view>

namespace flickport {

std::string HexXorDecode(std::string_view text);

} // namespace flickport
