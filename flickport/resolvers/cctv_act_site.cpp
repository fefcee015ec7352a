/*
 * Resolves cctv act pages: the route turns the video id at the end of the page address into a
 * play-configuration address, and the parser pulls the one flash file path from its JSON reply.
 */
#include "resolvers/cctv_act_site.h"

#include "resolvers/parser_guard.h"
#include "resolvers/site_hosts.h"
#include "resolvers/text_markers.h"

namespace flickport {

std::string CctvFlashAddress(const SiteHosts& hosts, const std::string& path)
{
    return "http://" + hosts.Of<CctvHosts>().video + "/flash/" + path;
}

namespace {

bool ParseCctvActBody(const SiteHosts& hosts, ResultList& list, const std::string& text)
{
    if (!Contains(text, "\"video\":"))
        return false;
    const auto path = FindValueAfter(text, "\"url\":\"", "\",");
    if (!path)
        return false;
    // A reply with an empty url still counts as parsed; it just adds no address.
    if (!path->empty())
        list.push_back(CctvFlashAddress(hosts, *path));
    return true;
}

} // namespace

bool ParseCctvAct(ResolverSession& thread, ResultList& list, const std::string& body)
{
    return RunParser(body, [&](const std::string& text) { return ParseCctvActBody(thread.Hosts(), list, text); });
}

std::string CctvServiceAddress(const SiteHosts& hosts, const std::string& page, char separator)
{
    // If separator is absent, rfind gives npos and npos + 1 wraps to 0, so the whole page address
    // becomes the id; "...video.jsp?videoId=abc" with '=' gives "abc".
    return HttpAddress(hosts.Of<CctvHosts>().space,
                       "/playcfg/flv_info_new.jsp?videoId=" + page.substr(page.rfind(separator) + 1));
}

namespace {

bool CctvAct(const RouteInput& in, ResolverPlan& plan)
{
    plan.apiurl = CctvServiceAddress(in.hosts, in.page, '=');
    return true;
}

constexpr SiteRoute kCctvActRoutes[] = {
    {[](const SiteHosts& h) { return HttpAddress(h.Of<CctvHosts>().space, "/act/video.jsp?videoId="); }, CctvAct},
};

} // namespace

const VideoSite kCctvActSite{"cctv act", kCctvActRoutes, ParsedBy<ParseCctvAct>};

} // namespace flickport
