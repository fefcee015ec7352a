// tudou: an XML reply whose root holds the file address directly ("f") or in
// quality groups "a" to "h", each with an "f" child.
#pragma once

#include <string>

#include "resolvers/video_site.h"

namespace flickport {

bool ParseTudou(ResolverSession& thread, ResultList& list, const std::string& body);

extern const VideoSite kTudouSite;

} // namespace flickport
