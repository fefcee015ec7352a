// sohu TV: the play service's JSON lists the clip addresses in "clipsURL".
#pragma once

#include <cstdint>
#include <string>

#include "resolvers/video_site.h"

namespace flickport {

struct SohuTvHosts {
    std::string page = "tv.sohu.com";
    std::string play = "hot.vrs.sohu.com";
};

// count is set to 0 and not used further.
bool ParseSohuTv(ResolverSession& thread, ResultList& list, const std::string& body, std::int32_t& count);

extern const VideoSite kSohuTvSite;

} // namespace flickport
