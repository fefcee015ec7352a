#pragma once
// What the video sites decide about the video addresses found on their
// pages, asked by the video list and the registration, which sit below the
// resolvers that know the sites. The site list fills it for the library
// (resolvers/site_chain); without it every address is a video of its own.

#include <string_view>

namespace flickport {

class VideoAddressRules {
public:
    virtual ~VideoAddressRules() = default;
    // False for an address that is never a video (a site's image server).
    virtual bool IsVideo(std::string_view videourl) const = 0;
    // Whether the registered address `itemUrl` is the video `wanted` names.
    virtual bool SameVideo(std::string_view itemUrl, std::string_view wanted) const = 0;
};

// Every address a video, the same video only when the addresses are equal.
const VideoAddressRules& PlainAddressRules();

} // namespace flickport
