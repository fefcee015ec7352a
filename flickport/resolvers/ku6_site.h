// ku6: pages under /show/ (the service address is built from the last path
// part) and /special/ (the page is its own service address); the player-data
// reply lists the video files, and each file request answers with the file's
// real address.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "resolvers/video_site.h"

namespace flickport {

struct Ku6Hosts {
    // a page address on this domain is a ku6 page
    std::string domain = "ku6.com";
    std::string video = "v.ku6.com";
    std::string player = "player.ku6.com";
    std::string backup = "main.gslb.ku6.com";
    // special-topic pages, which the hidden page never opens
    std::string topic = "topic.ku6.com";
    // images of this server are never registered as videos
    std::string image = "img.ku6.cn";
    // the information frame the hidden page never opens
    std::string infoFrame = "info.v.ku6.com";
};

// Every "\u" + four hexadecimal digits becomes the byte of their low 8 bits;
// nullopt when the digits do not convert or the thread is told to stop.
std::optional<std::string> UnescapeKu6(std::string_view text, const ResolverSession& thread);

bool ParseKu6(ResolverSession& thread, ResultList& list, const std::string& body);

// The request style of a file request as the site's player sends it: its
// own lines, the target followed by a second query.
std::vector<std::string> Ku6FileRequestLines(std::string_view target, const std::string& hostLine,
                                             const SiteHosts& hosts);

extern const VideoSite kKu6Site;

} // namespace flickport
