#include "resolvers/text_markers.h"

#include <charconv>
#include <limits>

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
    return (at == std::string_view::npos ? -1 : static_cast<std::ptrdiff_t>(at)) +
           static_cast<std::ptrdiff_t>(marker.size());
}

std::string ValueAfterUnchecked(std::string_view text, std::string_view marker, std::string_view terminator)
{
    return ValueFrom(text, UncheckedEnd(text, marker), terminator);
}

std::string ValueFrom(std::string_view text, std::ptrdiff_t start, std::string_view terminator)
{
    if (start < 0 || static_cast<std::size_t>(start) > text.size())
        return {};
    const auto from = static_cast<std::size_t>(start);
    const auto end = text.find(terminator, from);
    if (end == std::string_view::npos)
        return {};
    return std::string(text.substr(from, end - from));
}

std::string TrimText(std::string_view text)
{
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

std::vector<std::string> SplitAt(std::string_view text, char separator)
{
    std::vector<std::string> parts;
    std::size_t from = 0;
    while (true) {
        const auto cut = text.find(separator, from);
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

std::optional<std::int32_t> ParseDecimal32(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    text.remove_prefix(i);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(value);
}

std::optional<std::uint32_t> ParseHex32(std::string_view text)
{
    if (text.empty() || text.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace flickport
