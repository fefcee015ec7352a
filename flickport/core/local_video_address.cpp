/*
 * Builds the loopback address under which a registered video is handed to the host, makes the
 * identifier placed inside it, and parses that identifier back out of a requested address.
 */
#include "core/local_video_address.h"

#include "base/tick.h"

namespace flickport {

std::string LocalVideoAddress(std::string_view port, std::string_view id, std::string_view pagesuffix)
{
    std::string address = "http://127.0.0.1:";
    address += port;
    address += '/';
    address += FlvIdMarker;
    address += id;
    address += pagesuffix;
    return address;
}

std::string MakeItemId(std::string_view text, std::uint32_t tick)
{
    std::string id = std::to_string(tick);
    id.append(text);
    return id;
}

std::string MakeItemId(std::string_view text)
{
    return MakeItemId(text, GetTickCount());
}

std::string ItemAddressText(const void* item)
{
    // A pointer at 0x1234 gives "4660"; on 64-bit builds the upper half of the address is dropped.
    return std::to_string(static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(item)));
}

std::optional<LocalVideoRequest> ParseLocalVideoUri(std::string_view uri)
{
    const auto marker = uri.find(FlvIdMarker);
    if (marker == std::string_view::npos)
        return std::nullopt;
    const auto rest = uri.substr(marker + FlvIdMarker.size());
    const auto amp = rest.find('&');
    // For "/morvaflvid=12abc&x=1" the id is "12abc" and the tail is "&x=1"; with no "&", the tail
    // is empty.
    if (amp == std::string_view::npos)
        return LocalVideoRequest{std::string(rest), {}};
    return LocalVideoRequest{std::string(rest.substr(0, amp)), std::string(rest.substr(amp))};
}

} // namespace flickport
