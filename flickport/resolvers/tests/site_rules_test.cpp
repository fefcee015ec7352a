/*
 * Checks three address rules against fixed inputs: SameVideo's exact-or-tudou-prefix match,
 * IsVideo's exclusion of ku6 image-server files, and the duration mode and player cache chosen for
 * a page from a host table. SameVideo runs as a parameterized table with one MatchCase per row.
 * The ku6 test also copies the default table and clears the ku6 domain, to show that an empty
 * domain matches no page.
 */
#include <gtest/gtest.h>

#include "resolvers/ku6_site.h"
#include "resolvers/site_chain.h"
#include "resolvers/site_hosts.h"

namespace flickport {
namespace {

// One row of the SameVideo table: the address found on a page item, the address wanted, and
// whether SameVideo must call them the same video.
struct MatchCase {
    const char* itemUrl;
    const char* wanted;
    bool matches;
};

// Lets gtest name a failing row by its two addresses instead of printing the struct's raw bytes.
void PrintTo(const MatchCase& c, std::ostream* os)
{
    *os << c.itemUrl << " vs " << c.wanted;
}

class SameVideoTest : public ::testing::TestWithParam<MatchCase> {};

TEST_P(SameVideoTest, FollowsTheTudouPrefixRule)
{
    const auto& c = GetParam();
    EXPECT_EQ(SiteAddressRules().SameVideo(c.itemUrl, c.wanted), c.matches);
}

// The rows show that off the tudou host only a byte-for-byte match counts, so a query string or a
// host in capitals breaks it. On v.tudou.com the item may carry extra text after the wanted
// address, but it may not be shorter than the wanted address. A wanted address cut short inside
// the host does not match either.
INSTANTIATE_TEST_SUITE_P(Table, SameVideoTest,
                         ::testing::Values(MatchCase{"http://a.com/v.flv", "http://a.com/v.flv", true},
                                           MatchCase{"http://a.com/v.flv?x=1", "http://a.com/v.flv", false},
                                           MatchCase{"http://A.com/v.flv", "http://a.com/v.flv", false},
                                           MatchCase{"http://v.tudou.com/f/1.flv?key=9", "http://v.tudou.com/f/1.flv",
                                                     true},
                                           MatchCase{"http://v.tudou.com/f/1.flv", "http://v.tudou.com/f/1.flv", true},
                                           MatchCase{"http://v.tudou.com/f/1", "http://v.tudou.com/f/1.flv", false},
                                           MatchCase{"http://v.tudou.com/f/1.flv", "http://v.tudou.co", false}));

// The exclusion hangs on the http image-server prefix: a v. host, or an https address on the image
// host, still reads as a video.
TEST(SiteAddressRulesTest, OnlyTheKu6ImageServersFilesAreNeverVideos)
{
    const auto& rules = SiteAddressRules();
    EXPECT_FALSE(rules.IsVideo("http://img.ku6.cn/a.jpg"));
    EXPECT_TRUE(rules.IsVideo("http://v.ku6.cn/a.flv"));
    EXPECT_TRUE(rules.IsVideo("https://img.ku6.cn/a.flv"));
}

TEST(SiteQuirksTest, Ku6PagesRunInDurationModeAndCleanThePlayersCache)
{
    const SiteHosts& hosts = DefaultSiteHosts();
    EXPECT_TRUE(PageDurationMode("http://v.ku6.com/show/1.html", hosts));
    // The host match is case-sensitive, so KU6 in capitals turns duration mode off.
    EXPECT_FALSE(PageDurationMode("http://v.KU6.com/show/1.html", hosts));
    EXPECT_FALSE(PageDurationMode("http://www.tudou.com/programs/view/1/", hosts));
    EXPECT_EQ(PagePlayerCache("http://v.ku6.com/show/1.html", hosts), "http://player.ku6.com/podcast/swf/");
    EXPECT_EQ(PagePlayerCache("http://v.youku.com/v_show/1.html", hosts), "");
    // Set acts on this copy, so only ku6's domain is cleared here and DefaultSiteHosts keeps its
    // own values.
    SiteHosts unset = hosts;
    Ku6Hosts noDomain = hosts.Of<Ku6Hosts>();
    noDomain.domain.clear();
    unset.Set(noDomain);
    EXPECT_FALSE(PageDurationMode("http://v.ku6.com/show/1.html", unset)) << "an unset domain names no page";
    EXPECT_EQ(PagePlayerCache("http://v.ku6.com/show/1.html", unset), "");
}

} // namespace
} // namespace flickport
