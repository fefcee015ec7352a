// youku: the play-list reply gives the seed, keys, stream types and file ids;
// each segment's file request answers with a redirect to the real address.
#pragma once

#include <string>

#include "resolvers/video_site.h"

namespace flickport {

struct YoukuHosts {
    std::string page = "v.youku.com";
    std::string file = "f.youku.com";
};

bool ParseYouku(ResolverSession& thread, ResultList& list, const std::string& body);

extern const VideoSite kYoukuSite;

} // namespace flickport
