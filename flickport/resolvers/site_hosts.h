// The host names of the outside video sites, one member per site, for the
// resolvers and the page window; each site's hosts and their defaults are in
// the site's own file. Only the hosts are configurable; the paths, query keys
// and header names of their addresses are fixed by the sites' services.
// Tests give the resolver a dialer that maps these names to the loopback
// address.
#pragma once

#include <string>

#include "resolvers/cctv_act_site.h"
#include "resolvers/ku6_site.h"
#include "resolvers/qq_site.h"
#include "resolvers/sina_site.h"
#include "resolvers/sohu_blog_site.h"
#include "resolvers/sohu_tv_site.h"
#include "resolvers/tudou_site.h"
#include "resolvers/watch_site.h"
#include "resolvers/youku_site.h"

namespace flickport {

struct SiteHosts {
    Ku6Hosts ku6;
    YoukuHosts youku;
    // a site whose watch pages are left to the page's own player
    WatchHosts watch;
    SinaHosts sina;
    TudouHosts tudou;
    SohuBlogHosts sohuBlog;
    SohuTvHosts sohuTv;
    CctvHosts cctv;
    QqHosts qq;
    // the advertising network the hidden page never opens
    std::string adDomain = "allyes.com";
};

const SiteHosts& DefaultSiteHosts();

} // namespace flickport
