/*
 * Finds text around markers in the sites' replies and pages. The checked finders answer nullopt
 * when the marker is missing, while UncheckedEnd and ValueAfterUnchecked go on from a position
 * derived from a missing marker. Every value reader ends in ValueFrom, which cuts from a start
 * position to the next terminator. SplitAt breaks lists into trimmed parts.
 */
#include "resolvers/text_markers.h"

namespace flickport {

bool Contains(std::string_view text, std::string_view part)
{
    return text.find(part) != std::string_view::npos;
}

std::optional<std::string> FindValueAfter(std::string_view text, std::string_view marker, std::string_view terminator)
{
    const auto at = text.find(marker);
    if (at == std::string_view::npos)
        return std::nullopt;
    return ValueFrom(text, static_cast<std::ptrdiff_t>(at + marker.size()), terminator);
}

std::optional<std::string> FindDelimited(std::string_view text, std::string_view marker, std::string_view terminator)
{
    const auto at = text.find(marker);
    if (at == std::string_view::npos)
        return std::nullopt;
    const auto start = at + marker.size();
    const auto end = text.find(terminator, start);
    if (end == std::string_view::npos)
        return std::nullopt;
    return std::string(text.substr(start, end - start));
}

std::ptrdiff_t UncheckedEnd(std::string_view text, std::string_view marker)
{
    const auto at = text.find(marker);
    // A missing marker gives -1 + its size: an absent "ab" gives 1, the same position as if "ab"
    // stood at -1.
    return (at == std::string_view::npos ? -1 : static_cast<std::ptrdiff_t>(at)) +
           static_cast<std::ptrdiff_t>(marker.size());
}

std::string ValueAfterUnchecked(std::string_view text, std::string_view marker, std::string_view terminator)
{
    return ValueFrom(text, UncheckedEnd(text, marker), terminator);
}

std::string ValueFrom(std::string_view text, std::ptrdiff_t start, std::string_view terminator)
{
    // A negative start, or one past the end, gives an empty value here instead of reaching substr,
    // which would throw.
    if (start < 0 || static_cast<std::size_t>(start) > text.size())
        return {};
    const auto from = static_cast<std::size_t>(start);
    const auto end = text.find(terminator, from);
    if (end == std::string_view::npos)
        return {};
    return std::string(text.substr(from, end - from));
}

std::vector<std::string> SplitAt(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const auto cut = text.find(separator, from);
        // The last piece runs to the end of the text. For example, "a, b,,c" gives "a" and "b". A
        // trailing separator ends the list without an empty entry, and empty text gives no parts.
        const auto piece = text.substr(from, cut == std::string_view::npos ? std::string_view::npos : cut - from);
        std::string part = TrimText(piece);
        if (part.empty())
            break;
        parts.push_back(std::move(part));
        if (cut == std::string_view::npos)
            break;
        from = cut + 1;
    }
    return parts;
}

} // namespace flickport
