// cctv "act" pages: the play-configuration JSON names one flash file.
#pragma once

#include <string>

#include "resolvers/video_site.h"

namespace flickport {

// Of both cctv sites.
struct CctvHosts {
    std::string space = "space.tv.cctv.com";
    std::string video = "v.cctv.com";
};

// "http://" + cctv.video + "/flash/" + the file path.
std::string CctvFlashAddress(const SiteHosts& hosts, const std::string& path);

bool ParseCctvAct(ResolverSession& thread, ResultList& list, const std::string& body);

// The play-configuration address of the video id after the page address's
// last `separator`.
std::string CctvServiceAddress(const SiteHosts& hosts, const std::string& page, char separator);

extern const VideoSite kCctvActSite;

} // namespace flickport
