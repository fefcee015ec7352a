#pragma once
// C and C++ source split into its code, without comments and preprocessor
// lines and with each string or character literal blanked, and the contents
// of its string literals: what the compiler sees of names apart from what a
// message says, and neither from what a comment or an #include says.
#include <string>
#include <string_view>
#include <vector>

namespace mapcheck {

struct SourceText {
    std::string code;
    std::vector<std::string> literals;
};

SourceText splitSource(std::string_view source);

} // namespace mapcheck
