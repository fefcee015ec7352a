/*
 * Folds letter case and compares text by plain arithmetic on 'A'..'Z' and 'a'..'z', whatever the
 * locale. Every comparison goes through SameNoCase. StartsWithNoCase builds on EqualsNoCase, and
 * ContainsNoCase builds on FindNoCase.
 */
#include "base/ascii_case.h"

#include <algorithm>

namespace flickport {
namespace {

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

char UpperAscii(char c)
{
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool SameNoCase(char a, char b)
{
    return LowerAscii(a) == LowerAscii(b);
}

} // namespace

std::string ToLowerAscii(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), LowerAscii);
    return out;
}

std::string ToUpperAscii(std::string_view text)
{
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), UpperAscii);
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    // The size check must come first, because this std::equal reads as many bytes of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameNoCase);
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool ContainsNoCase(std::string_view text, std::string_view part)
{
    return FindNoCase(text, part) != std::string_view::npos;
}

std::size_t FindNoCase(std::string_view text, std::string_view part, std::size_t from)
{
    // from equal to the size is allowed and only finds an empty part.
    if (from > text.size())
        return std::string_view::npos;
    const auto found =
        std::search(text.begin() + static_cast<std::ptrdiff_t>(from), text.end(), part.begin(), part.end(), SameNoCase);
    // An empty part matches at from, so FindNoCase("abc", "", 3) returns 3. For a non-empty part,
    // reaching the end means no match.
    return found == text.end() && !part.empty() ? std::string_view::npos
                                                : static_cast<std::size_t>(found - text.begin());
}

} // namespace flickport
