/*
 * Holds the routing table and drives it. ResolveSite first offers the page to the chain-phase
 * routes in table order, and only the first whose pattern occurs in the page address runs. Every
 * matching late-phase route then runs. Apply credits a succeeding step's site to the plan and
 * turns an endThread request into an early return. The quirk queries ask each site's optional
 * hook, mostly through AnySite. SiteAddressRules wraps two of those hooks in one process-wide
 * rules object that always uses the default hosts.
 */
#include "resolvers/site_chain.h"

#include "resolvers/cctv_act_site.h"
#include "resolvers/cctv_video_site.h"
#include "resolvers/ku6_site.h"
#include "resolvers/qq_site.h"
#include "resolvers/sina_site.h"
#include "resolvers/site_hosts.h"
#include "resolvers/sohu_blog_site.h"
#include "resolvers/sohu_tv_site.h"
#include "resolvers/text_markers.h"
#include "resolvers/tudou_site.h"
#include "resolvers/watch_site.h"
#include "resolvers/youku_site.h"

namespace flickport {

namespace {

// Order decides: when a page address holds the patterns of two chain routes, the earlier site
// wins.
constexpr const VideoSite* kSites[] = {
    &kKu6Site,      &kYoukuSite,  &kWatchSite,   &kSinaSite,      &kTudouSite,
    &kSohuBlogSite, &kSohuTvSite, &kCctvActSite, &kCctvVideoSite, &kQqSite,
};

// Runs one route of a site whose pattern matched; false when the thread
// must end.
bool Apply(const VideoSite& site, const SiteRoute& route, const RouteInput& in, ResolverPlan& plan)
{
    // Set before every step, so a false left by an earlier route never carries over. A step that
    // needs its service address kept whole clears it itself.
    plan.splitApiUrl = true;
    // A step that returns false leaves plan.site as it was, so a failing late route does not undo
    // the chain route's site.
    if (route.step(in, plan))
        plan.site = &site;
    return !plan.endThread;
}

bool Matches(const SiteRoute& route, const RouteInput& in)
{
    // A plain substring test of the whole page address against the pattern built from this
    // thread's hosts.
    return Contains(in.page, route.pattern(in.hosts));
}

// Whether any site's quirk `member`, where it has one, holds for the arguments.
template <class Member, class... Args>
bool AnySite(Member member, const Args&... args)
{
    // Returns at the first site whose quirk says yes; sites without that quirk are skipped.
    for (const VideoSite* site : kSites)
        if (const auto quirk = site->quirks.*member; quirk && quirk(args...))
            return true;
    return false;
}

class SiteListRules final : public VideoAddressRules {
public:
    bool IsVideo(std::string_view videourl) const override
    {
        // A URL is a video unless some site's notVideo quirk rejects it; with no such quirk set,
        // every URL counts.
        return !AnySite(&SiteQuirks::notVideo, videourl, DefaultSiteHosts());
    }
    bool SameVideo(std::string_view itemUrl, std::string_view wanted) const override
    {
        if (itemUrl == wanted)
            return true;
        // Beyond an exact match, an item that merely extends wanted matches only when some site
        // says the prefix names a video. For example, "a/b?x=1" against "a/b".
        return itemUrl.starts_with(wanted) && AnySite(&SiteQuirks::prefixNamesVideo, wanted, DefaultSiteHosts());
    }
};

} // namespace

const VideoAddressRules& SiteAddressRules()
{
    // Built once on first use; the language makes that first construction thread-safe.
    static const SiteListRules rules;
    return rules;
}

bool PageDurationMode(std::string_view page, const SiteHosts& hosts)
{
    return AnySite(&SiteQuirks::durationMode, page, hosts);
}

std::string PagePlayerCache(std::string_view lowerPage, const SiteHosts& hosts)
{
    // When two sites would both give a prefix, table order picks the first.
    for (const VideoSite* site : kSites)
        if (site->quirks.playerCache)
            if (auto prefix = site->quirks.playerCache(lowerPage, hosts); !prefix.empty())
                return prefix;
    return {};
}

std::vector<std::string> SiteBlockedNavigations(const SiteHosts& hosts)
{
    std::vector<std::string> parts;
    // Concatenates every site's list in table order; duplicates are kept.
    for (const VideoSite* site : kSites)
        if (site->quirks.blockedNavigations)
            for (auto& part : site->quirks.blockedNavigations(hosts))
                parts.push_back(std::move(part));
    return parts;
}

std::span<const VideoSite* const> SiteTable()
{
    return kSites;
}

ResolverPlan ResolveSite(ResolverSession& thread, const std::string& page, std::uint32_t tick)
{
    const RouteInput in{thread, page, thread.Hosts(), tick};
    ResolverPlan plan;
    // A lambda so that the search can leave both loops with a single return.
    const auto chain = [&]() -> bool {
        for (const VideoSite* site : kSites)
            for (const SiteRoute& route : site->routes)
                if (route.phase == SiteRoute::Phase::Chain && Matches(route, in))
                    return Apply(*site, route, in, plan);
        return true;
    };
    // An endThread set by the chain step returns the plan as it stands, with no late routes run.
    if (!chain())
        return plan;
    for (const VideoSite* site : kSites)
        for (const SiteRoute& route : site->routes)
            if (route.phase == SiteRoute::Phase::Late && Matches(route, in) && !Apply(*site, route, in, plan))
                return plan;
    return plan;
}

} // namespace flickport
