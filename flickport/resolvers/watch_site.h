// The watch site: its pages are never resolved; the resolver thread ends
// before any request.
#pragma once

#include <string>

#include "resolvers/video_site.h"

namespace flickport {

struct WatchHosts {
    std::string domain = "6.cn";
};

extern const VideoSite kWatchSite;

} // namespace flickport
