// cctv "video" pages: the play-configuration JSON lists the chapters' files.
#pragma once

#include <string>

#include "resolvers/video_site.h"

namespace flickport {

// At most this many chapter addresses are taken from one reply.
inline constexpr int kCctvMaxChapters = 201;

bool ParseCctvVideo(ResolverSession& thread, ResultList& list, const std::string& body);

extern const VideoSite kCctvVideoSite;

} // namespace flickport
