#pragma once
// The local video address handed to the host, and the item identifier inside
// it: "http://127.0.0.1:" + port + "/morvaflvid=" + id + page suffix, where
// id is the decimal tick at registration followed by the item's address.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace flickport {

inline constexpr std::string_view FlvIdMarker = "morvaflvid=";

std::string LocalVideoAddress(std::string_view port, std::string_view id, std::string_view pagesuffix);

// Decimal tick followed directly by text.
std::string MakeItemId(std::string_view text, std::uint32_t tick);
std::string MakeItemId(std::string_view text);

// The decimal memory address of an item, cut to 32 bits.
std::string ItemAddressText(const void* item);

// What the main proxy reads back from a local address: the identifier after
// the marker up to the first "&", and the tail from that "&" on.
struct LocalVideoRequest {
    std::string id;
    std::string tail;
};
std::optional<LocalVideoRequest> ParseLocalVideoUri(std::string_view uri);

} // namespace flickport
