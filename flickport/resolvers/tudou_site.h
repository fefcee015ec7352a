// tudou: an XML reply whose root holds the file address directly ("f") or in
// quality groups "a" to "h", each with an "f" child.
#pragma once

#include <string>

#include "resolvers/video_site.h"

namespace flickport {

struct TudouHosts {
    // an address on this domain may carry extra characters after the
    // registered one
    std::string domain = "tudou.com";
    std::string page = "www.tudou.com";
    std::string hd = "hd.tudou.com";
    std::string cdn = "v2.tudou.com";
    // the safe keys the CDN service asks for: of the cdn request (program
    // pages) and of the kili request (HD program pages)
    std::string cdnSafeKey = "QuietHarborSun";
    std::string kiliSafeKey = "PaleRiverStonesA";
};

bool ParseTudou(ResolverSession& thread, ResultList& list, const std::string& body);

extern const VideoSite kTudouSite;

} // namespace flickport
