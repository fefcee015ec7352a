#pragma once
// The characters of a C, C++ or CMake name.
#include <cctype>
#include <string_view>

namespace mapcheck {

inline bool isWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The end of the run of name characters that starts at `from` (`from` itself
// when none does).
inline std::size_t wordEnd(std::string_view text, std::size_t from)
{
    while (from < text.size() && isWordChar(text[from]))
        ++from;
    return from;
}

} // namespace mapcheck
