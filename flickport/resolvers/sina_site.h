// sina: an XML play list whose "durl" elements each carry one file address.
#pragma once

#include <string>

#include "resolvers/video_site.h"

namespace flickport {

struct SinaHosts {
    std::string blog = "you.video.sina.com.cn";
    std::string play = "v.iask.com";
};

bool ParseSina(ResolverSession& thread, ResultList& list, const std::string& body);

extern const VideoSite kSinaSite;

} // namespace flickport
