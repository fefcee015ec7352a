/*
 * Handles the sohu TV pages. The route step SohuTv cuts the player-code block out of the page
 * text, reads vid and pid from it, and builds the play-service address with the tick. SohuTvReply
 * later passes the service's JSON body to ParseSohuTv, which appends the clip addresses found
 * under "clipsURL".
 */
#include "resolvers/sohu_tv_site.h"

#include <algorithm>

#include "resolvers/parser_guard.h"
#include "resolvers/site_hosts.h"
#include "resolvers/text_markers.h"

namespace flickport {

namespace {

bool ParseSohuTvBody(ResultList& list, const std::string& text, std::int32_t& count)
{
    const auto clips = FindValueAfter(text, "\"clipsURL\":[", "],");
    if (!clips)
        return false;
    count = 0;
    std::string_view rest = *clips;
    while (true) {
        const auto cut = rest.find(',');
        std::string part = TrimText(rest.substr(0, cut));
        part.erase(std::remove(part.begin(), part.end(), '"'), part.end());
        if (part.empty())
            break;
        list.push_back(std::move(part));
        if (cut == std::string_view::npos)
            break;
        rest.remove_prefix(cut + 1);
    }
    return true;
}

} // namespace

bool ParseSohuTv(ResolverSession&, ResultList& list, const std::string& body, std::int32_t& count)
{
    return RunParser(body, [&](const std::string& text) { return ParseSohuTvBody(list, text, count); });
}

namespace {

bool SohuTv(const RouteInput& in, ResolverPlan& plan)
{
    const auto text = in.PageText(plan);
    if (!text)
        return false;
    const auto b = text->find("<!-- video player code begin -->");
    const auto e = text->find("<!--video player code end-->");
    // Either marker missing, or the end marker before the begin marker, stops the whole thread,
    // not only this route.
    if (b == std::string::npos || e == std::string::npos || e < b) {
        plan.endThread = true;
        return false;
    }
    // As the site's old clients read it: e characters from b, and a marker
    // that is missing reads from near the start of the block.
    const std::string block = text->substr(b, e);
    // The offset from UncheckedEnd is capped at the block size, so an offset past the end gives an
    // empty rest and not an out-of-range substr.
    const std::string_view rest = std::string_view(block).substr(
        std::min<std::size_t>(static_cast<std::size_t>(UncheckedEnd(block, "var vid=\"")), block.size()));
    // vid runs from the start of rest up to the next quote and semicolon; the test page's var
    // vid="321"; gives 321.
    const std::string vid = ValueFrom(rest, 0, "\";");
    const std::string pid = ValueAfterUnchecked(rest, "var pid =\"", "\";");
    // With vid 321, pid 654 and tick 4242 this is /vrs_flash.action?vid=321&pid=654&time=4242, as
    // the test expects.
    plan.apiurl = HttpAddress(in.hosts.Of<SohuTvHosts>().play,
                              "/vrs_flash.action?vid=" + vid + "&pid=" + pid + "&time=" + std::to_string(in.tick));
    return true;
}

std::optional<ResultList> SohuTvReply(ResolverSession& thread, const ResolverPlan&, const std::string& body)
{
    ResultList list;
    std::int32_t count = 0;
    // The parse result is ignored: a reply without clipsURL gives an empty list, never nullopt,
    // and count is not used.
    ParseSohuTv(thread, list, body, count);
    return list;
}

constexpr SiteRoute kSohuTvRoutes[] = {
    {[](const SiteHosts& h) { return HttpAddress(h.Of<SohuTvHosts>().page, "/"); }, SohuTv},
};

} // namespace

const VideoSite kSohuTvSite{"sohu tv", kSohuTvRoutes, SohuTvReply};

} // namespace flickport
