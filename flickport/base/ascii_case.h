#pragma once
// Letter case in protocol text (header names, schemes, host names, tag
// names): only ASCII letters fold, other bytes compare as they are, whatever
// the process's locale.

#include <cstddef>
#include <string>
#include <string_view>

namespace flickport {

std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);
bool ContainsNoCase(std::string_view text, std::string_view part);
// Position of part in text at or after from, or npos.
std::size_t FindNoCase(std::string_view text, std::string_view part, std::size_t from = 0);

} // namespace flickport
