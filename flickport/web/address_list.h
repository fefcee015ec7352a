#pragma once
// The host's list of ready video addresses: a count, then each address
// followed by a separator (the character with code 3). The count must read
// as a decimal integer other than -1 and is otherwise not used.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace flickport {

inline constexpr char kAddressSeparator = '\x03';
inline constexpr std::string_view kAddressSeparatorText{&kAddressSeparator, 1};

// The addresses in list order, empty ones skipped and text after the last
// separator ignored; nullopt when the count is not an integer, is -1, or the
// text holds no separator.
std::optional<std::vector<std::string>> ParseAddressList(std::string_view text);

// Only such addresses are handed to the download library.
bool IsWebAddress(std::string_view address);

} // namespace flickport
