/*
 * Resolves cctv video pages: the route takes the last path segment of the page address as the
 * video id, and the parser turns each chapter url in the reply's chapters list into a flash
 * address.
 */
#include "resolvers/cctv_video_site.h"

#include <string_view>

#include "resolvers/cctv_act_site.h"
#include "resolvers/parser_guard.h"
#include "resolvers/site_hosts.h"
#include "resolvers/text_markers.h"

namespace flickport {

namespace {

bool ParseCctvVideoBody(ResolverSession& thread, ResultList& list, const std::string& text)
{
    const auto chapters = FindValueAfter(text, "\"chapters\":[", "]");
    // Only text up to the first ] after the chapters key is searched; an absent or empty list
    // means the reply is not understood.
    if (!chapters || chapters->empty())
        return false;
    constexpr std::string_view kUrl = "\"url\":\"";
    std::string_view rest = *chapters;
    for (int taken = 0; taken < kCctvMaxChapters; ++taken) {
        // A stop request makes the whole parse fail even when addresses were already pushed.
        if (thread.Terminated())
            return false;
        const auto at = rest.find(kUrl);
        if (at == std::string_view::npos)
            break;
        rest.remove_prefix(at + kUrl.size());
        const auto end = rest.find("\",");
        if (end == std::string_view::npos)
            break;
        const std::string path(rest.substr(0, end));
        // The first empty or unterminated url ends the list.
        if (path.empty())
            break;
        list.push_back(CctvFlashAddress(thread.Hosts(), path));
        // Leaves the closing quote and comma in place so the next search starts past this url.
        rest.remove_prefix(end);
    }
    return true;
}

} // namespace

bool ParseCctvVideo(ResolverSession& thread, ResultList& list, const std::string& body)
{
    return RunParser(body, [&](const std::string& text) { return ParseCctvVideoBody(thread, list, text); });
}

namespace {

bool CctvVideo(const RouteInput& in, ResolverPlan& plan)
{
    plan.apiurl = CctvServiceAddress(in.hosts, in.page, '/');
    return true;
}

constexpr SiteRoute kCctvVideoRoutes[] = {
    {[](const SiteHosts& h) { return HttpAddress(h.Of<CctvHosts>().space, "/video/"); }, CctvVideo,
     SiteRoute::Phase::Late},
};

} // namespace

const VideoSite kCctvVideoSite{"cctv video", kCctvVideoRoutes, ParsedBy<ParseCctvVideo>};

} // namespace flickport
