// qq: the status service's XML says whether the video lies on a media server
// ("s" = "o", with its file "lnk" and server type "vt") or at the plain
// address built from the vid.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resolvers/video_site.h"

namespace flickport {

// The media servers' hosts by server type.
std::map<int, std::string> QqDefaultServerHosts();

struct QqHosts {
    std::string page = "video.qq.com";
    // the player's files
    std::string player = "imgcache.qq.com";
    // the plain file host
    std::string file = "vhot.qqvideo.tc.qq.com";
    std::map<int, std::string> servers = QqDefaultServerHosts();
};

// The host of a qq media server type; type 14 shares the host of type 13.
std::optional<std::string> QqServerHost(const QqHosts& hosts, int type);

// The request style of the site's player: a page request's lines and the
// player's own after them. No step of the resolution fetches with it yet.
std::vector<std::string> QqPlayerRequestLines(std::string_view target, const std::string& hostLine,
                                              const SiteHosts& hosts);

bool ParseQq(ResolverSession& thread, ResultList& list, const std::string& body, const std::string& vid);

extern const VideoSite kQqSite;

} // namespace flickport
