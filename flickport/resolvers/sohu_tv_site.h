// sohu TV: the play service's JSON lists the clip addresses in "clipsURL".
#pragma once

#include <cstdint>
#include <string>

#include "resolvers/video_site.h"

namespace flickport {

// count is set to 0 and not used further.
bool ParseSohuTv(ResolverSession& thread, ResultList& list, const std::string& body, std::int32_t& count);

extern const VideoSite kSohuTvSite;

} // namespace flickport
