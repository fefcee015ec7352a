// qq: the status service's XML says whether the video lies on a media server
// ("s" = "o", with its file "lnk" and server type "vt") or at the plain
// address built from the vid.
#pragma once

#include <string>

#include "resolvers/video_site.h"

namespace flickport {

bool ParseQq(ResolverSession& thread, ResultList& list, const std::string& body, const std::string& vid);

extern const VideoSite kQqSite;

} // namespace flickport
