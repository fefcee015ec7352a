/*
 * Reads text the lenient way described in the header. TrimText drops bytes at or below the space
 * from both ends. ParseDecimal32 and ParseHex32 hand the rest to std::from_chars and demand that
 * every remaining byte is consumed.
 */
#include "base/text_numbers.h"

#include <charconv>
#include <limits>

namespace flickport {

std::string TrimText(std::string_view text)
{
    // The unsigned cast keeps bytes at 0x80 and above from counting as blanks through a negative
    // char.
    const auto blank = [](char c) { return static_cast<unsigned char>(c) <= ' '; };
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && blank(text[begin]))
        ++begin;
    while (end > begin && blank(text[end - 1]))
        --end;
    return std::string(text.substr(begin, end - begin));
}

std::optional<std::int32_t> ParseDecimal32(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    text.remove_prefix(i);
    // from_chars takes no '+', so one is removed here. "+-5" therefore parses as -5.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    // Parsing into 64 bits lets the range check below turn 2147483648 into nullopt. Digits beyond
    // 64 bits fail inside from_chars.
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
    // At most eight digits always fit in 32 bits. A "0x" prefix stops parsing at 'x', so "0x1A" is
    // refused.
    if (text.empty() || text.size() > 8)
        return std::nullopt;
    std::uint32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace flickport
