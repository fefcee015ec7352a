#include "resolvers/site_chain.h"

#include "resolvers/cctv_act_site.h"
#include "resolvers/cctv_video_site.h"
#include "resolvers/ku6_site.h"
#include "resolvers/qq_site.h"
#include "resolvers/sina_site.h"
#include "resolvers/sohu_blog_site.h"
#include "resolvers/sohu_tv_site.h"
#include "resolvers/text_markers.h"
#include "resolvers/tudou_site.h"
#include "resolvers/watch_site.h"
#include "resolvers/youku_site.h"

namespace flickport {

namespace {

constexpr const VideoSite* kSites[] = {
    &kKu6Site,      &kYoukuSite,  &kWatchSite,   &kSinaSite,      &kTudouSite,
    &kSohuBlogSite, &kSohuTvSite, &kCctvActSite, &kCctvVideoSite, &kQqSite,
};

// Runs one route of a site whose pattern matched; false when the thread
// must end.
bool Apply(const VideoSite& site, const SiteRoute& route, const RouteInput& in, ResolverPlan& plan)
{
    plan.splitApiUrl = true;
    if (route.step(in, plan))
        plan.site = &site;
    return !plan.endThread;
}

bool Matches(const SiteRoute& route, const RouteInput& in)
{
    return Contains(in.page, route.pattern(in.hosts));
}

} // namespace

std::span<const VideoSite* const> SiteTable()
{
    return kSites;
}

ResolverPlan ResolveSite(ResolverSession& thread, const std::string& page, std::uint32_t tick)
{
    const RouteInput in{thread, page, thread.Hosts(), tick};
    ResolverPlan plan;
    const auto chain = [&]() -> bool {
        for (const VideoSite* site : kSites)
            for (const SiteRoute& route : site->routes)
                if (route.phase == SiteRoute::Phase::Chain && Matches(route, in))
                    return Apply(*site, route, in, plan);
        return true;
    };
    if (!chain())
        return plan;
    for (const VideoSite* site : kSites)
        for (const SiteRoute& route : site->routes)
            if (route.phase == SiteRoute::Phase::Late && Matches(route, in) && !Apply(*site, route, in, plan))
                return plan;
    return plan;
}

} // namespace flickport
