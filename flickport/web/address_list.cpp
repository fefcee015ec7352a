/*
 * Reads the host's address list. ReadCount only checks the count before the first separator, and
 * ParseAddressList then cuts the rest at each separator.
 */
#include "web/address_list.h"

#include <charconv>
#include <cstdint>

#include "base/ascii_case.h"

namespace flickport {
namespace {

constexpr std::int32_t kRefusedCount = -1;

// A 32-bit decimal integer with an optional sign; leading blanks allowed.
std::optional<std::int32_t> ReadCount(std::string_view text)
{
    // Only spaces are skipped, not tabs; one '+' is removed after them.
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    if (text.starts_with('+'))
        text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Empty text, a value beyond 32 bits, or trailing characters such as "3x" make the count
    // unreadable.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::vector<std::string>> ParseAddressList(std::string_view text)
{
    const auto first = text.find(kAddressSeparator);
    if (first == std::string_view::npos)
        return std::nullopt;
    const auto count = ReadCount(text.substr(0, first));
    // For example, "-1\x03a\x03" gives nullopt, while "2\x03a\x03\x03b\x03c" gives {"a","b"}: the
    // empty entry is skipped and "c" lacks a closing separator.
    if (!count || *count == kRefusedCount)
        return std::nullopt;
    std::vector<std::string> addresses;
    std::string_view rest = text.substr(first + 1);
    for (auto end = rest.find(kAddressSeparator); end != std::string_view::npos; end = rest.find(kAddressSeparator)) {
        if (end > 0)
            addresses.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    return addresses;
}

bool IsWebAddress(std::string_view address)
{
    return StartsWithNoCase(address, "http://") || StartsWithNoCase(address, "https://");
}

} // namespace flickport
