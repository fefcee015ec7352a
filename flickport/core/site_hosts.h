#pragma once
// Host and domain names of the outside video services that the frame itself
// tests for. They are configuration values; paths and keys stay fixed.

#include <string_view>

namespace flickport {

// Addresses on this domain may carry extra characters after the registered one.
inline constexpr std::string_view TudouDomain = "tudou.com";
// Images of this service's image server are never registered as videos.
inline constexpr std::string_view Ku6ImageHost = "img.ku6.cn";

} // namespace flickport
