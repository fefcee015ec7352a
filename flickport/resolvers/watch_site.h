// The watch site: its pages are never resolved; the resolver thread ends
// before any request.
#pragma once

#include "resolvers/video_site.h"

namespace flickport {

extern const VideoSite kWatchSite;

} // namespace flickport
