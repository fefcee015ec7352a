#pragma once
// Trimming and numbers in text as the sites' old clients read them: the site
// parsers and the reading of a site's reply share them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace flickport {

// Removes bytes up to and including the space at both ends.
std::string TrimText(std::string_view text);

// A decimal integer in the signed 32-bit range, leading blanks and a sign
// allowed; nullopt for anything else.
std::optional<std::int32_t> ParseDecimal32(std::string_view text);

// One to eight hexadecimal digits, either letter case.
std::optional<std::uint32_t> ParseHex32(std::string_view text);

} // namespace flickport
