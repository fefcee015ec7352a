// The page window's rules that need no window: page suffix, address list,
// navigation filter.
#include <gtest/gtest.h>

#include "resolvers/ku6_site.h"
#include "web/address_list.h"
#include "web/navigation_filter.h"
#include "web/page_suffix.h"

namespace flickport {
namespace {

// &morvaprobserver is looked for before &morvastart. In the second case it still cuts although
// &morvastart comes earlier, so &morvastart=9&x stays in the page. Without either marker the
// suffix is empty.
TEST(SplitPageSuffix, FirstMarkerWinsAndTakesTheWholeTail)
{
    const struct {
        const char* in;
        SplitPage out;
    } cases[] = {
        {"http://v/p?id=1&morvaprobserver=2&morvastart=9", {"http://v/p?id=1", "&morvaprobserver=2&morvastart=9"}},
        {"http://v/p?&morvastart=9&x&morvaprobserver=2", {"http://v/p?&morvastart=9&x", "&morvaprobserver=2"}},
        {"http://v/p?id=1&morvastart=5", {"http://v/p?id=1", "&morvastart=5"}},
        {"http://v/p?id=1", {"http://v/p?id=1", ""}},
        {"&morvastart", {"", "&morvastart"}},
        {"", {"", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitPageSuffix(c.in), c.out) << c.in;
}

using AddressList = std::optional<std::vector<std::string>>;

TEST(ParseAddressList, CountThenAddressesEachFollowedByASeparator)
{
    const struct {
        std::string in;
        AddressList out;
    } cases[] = {
        {"2\x03http://a/1\x03http://a/2", AddressList{{"http://a/1"}}},
        {"2\x03http://a/1\x03http://a/2\x03", AddressList{{"http://a/1", "http://a/2"}}},
        {"0\x03\x03x\x03\x03", AddressList{{"x"}}},
        {" +7\x03y\x03", AddressList{{"y"}}},
        {"-2\x03y\x03", AddressList{{"y"}}},
        {"5\x03", AddressList{std::vector<std::string>{}}},
        {"-1\x03http://a/1\x03", std::nullopt},
        {"two\x03http://a/1\x03", std::nullopt},
        {"2 \x03http://a/1\x03", std::nullopt},
        {"99999999999\x03http://a/1\x03", std::nullopt},
        {"\x03http://a/1\x03", std::nullopt},
        {"2", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseAddressList(c.in), c.out) << c.in;
}

// The scheme is matched without regard to case but needs both slashes. Local paths and file or ftp
// addresses are refused.
TEST(IsWebAddress, OnlyHttpAndHttps)
{
    EXPECT_TRUE(IsWebAddress("http://a/"));
    EXPECT_TRUE(IsWebAddress("HTTPS://a/"));
    EXPECT_FALSE(IsWebAddress("file:///etc/passwd"));
    EXPECT_FALSE(IsWebAddress("ftp://a/"));
    EXPECT_FALSE(IsWebAddress("/local/path"));
    EXPECT_FALSE(IsWebAddress("http:/a"));
}

// The host-built markers come from DefaultSiteHosts, so the test follows whatever hosts it holds.
// Changing the case of a marker, as in flvhtmlinfo or the capitalised ad domain, lets the address
// through.
TEST(NavigationBlocked, TheFourMarkersCaseSensitively)
{
    const SiteHosts& hosts = DefaultSiteHosts();
    const std::string blocked[] = {
        "http://" + hosts.Of<Ku6Hosts>().infoFrame + "/FlvHtmlInfo/bottom.asp?id=3",
        "http://x." + std::string(kAdNetworkDomain) + "/banner",
        "http://a.alimama.cn/inf.js",
        "http://" + hosts.Of<Ku6Hosts>().topic + "/special/1.html",
    };
    for (const auto& url : blocked)
        EXPECT_TRUE(NavigationBlocked(url, hosts)) << url;
    const std::string allowed[] = {
        "http://" + hosts.Of<Ku6Hosts>().infoFrame + "/flvhtmlinfo/bottom.asp",
        "http://a.ALIMAMA.cn/",
        "http://v.example/watch",
        "about:blank",
    };
    for (const auto& url : allowed)
        EXPECT_FALSE(NavigationBlocked(url, hosts)) << url;
}

// A default SiteHosts has empty hosts, and these must not become markers that match every address.
// The literal domain marker, which does not come from the hosts, still blocks.
TEST(NavigationBlocked, AnUnsetHostBlocksNothing)
{
    SiteHosts hosts;
    EXPECT_FALSE(NavigationBlocked("http://v.example/", hosts));
    EXPECT_TRUE(NavigationBlocked("http://alimama/", hosts));
}

} // namespace
} // namespace flickport
