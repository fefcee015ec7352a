/*
 * Routes watch pages to a step that ends the resolver thread and reports no identifier; the site
 * has no parser.
 */
#include "resolvers/watch_site.h"
#include "resolvers/site_hosts.h"

namespace flickport {

namespace {

bool WatchPage(const RouteInput&, ResolverPlan& plan)
{
    plan.endThread = true;
    return false;
}

constexpr SiteRoute kWatchRoutes[] = {
    {[](const SiteHosts& h) { return HttpAddress(h.Of<WatchHosts>().domain, "/watch/"); }, WatchPage},
};

} // namespace

const VideoSite kWatchSite{"watch", kWatchRoutes};

} // namespace flickport
