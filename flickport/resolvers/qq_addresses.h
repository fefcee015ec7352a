// The qq file addresses: the path hash and the media-server address forms are
// the service's own and are followed exactly (unsigned 32-bit wrapping).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace flickport {

class SiteHosts;

// h := h * 33 + byte over the text, wrapping at 32 bits.
std::uint32_t QqHash33(std::string_view text);

// The hash reduced mod 100000000 when greater than 100000000, in decimal.
std::string QqPathHash(std::string_view text);

std::string QqVideoPath(std::string_view lnk);

// The media address of file lnk on the server of the given type.
std::string QqVideoUrl(const SiteHosts& hosts, std::string_view lnk, int type);

} // namespace flickport
