// The host table: a site nobody configured reads its defaults; setting one
// site's hosts changes that table alone and no copy taken before.
#include "resolvers/site_hosts.h"

#include <gtest/gtest.h>

#include "resolvers/ku6_site.h"
#include "resolvers/youku_site.h"

namespace flickport {
namespace {

TEST(SiteHosts, UnsetSitesReadTheirDefaults)
{
    const SiteHosts hosts;
    EXPECT_EQ(hosts.Of<YoukuHosts>().page, YoukuHosts{}.page);
    EXPECT_EQ(&DefaultSiteHosts().Of<Ku6Hosts>(), &hosts.Of<Ku6Hosts>()) << "one defaults record per site";
}

TEST(SiteHosts, SetChangesThisTableAndSiteAlone)
{
    SiteHosts hosts;
    const SiteHosts before = hosts;
    hosts.Set(YoukuHosts{.page = "page.test", .file = "file.test"});
    const SiteHosts after = hosts;
    hosts.Set(YoukuHosts{.page = "again.test", .file = "file.test"});

    EXPECT_EQ(hosts.Of<YoukuHosts>().page, "again.test") << "a second Set replaces the first";
    EXPECT_EQ(after.Of<YoukuHosts>().page, "page.test");
    EXPECT_EQ(before.Of<YoukuHosts>().page, YoukuHosts{}.page);
    EXPECT_EQ(hosts.Of<Ku6Hosts>().video, Ku6Hosts{}.video);
    EXPECT_EQ(DefaultSiteHosts().Of<YoukuHosts>().page, YoukuHosts{}.page);
}

} // namespace
} // namespace flickport
