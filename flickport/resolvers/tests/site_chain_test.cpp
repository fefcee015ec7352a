/*
 * Tests ResolveSite, which matches a page address against the routes in SiteTable and returns a
 * ResolverPlan. The plan names the site and holds the service address, video id, block count and
 * whether the thread should end. Some routes fetch the page through the session to read ids, so
 * FakeSession serves canned page text and records each fetch. The tick passed in is printed into
 * query parameters, and a later matching route replaces the result of an earlier one.
 */
#include "resolvers/site_chain.h"

#include <gtest/gtest.h>

#include <set>

#include "resolvers/site_hosts.h"
#include "support/fake_session.h"

namespace flickport {
namespace {

using testing::FakeSession;

constexpr std::uint32_t kTickWithHighBit = 0x80000005u; // prints as -2147483643 with "%d"

// One expected routing; an empty pageText means the site is resolved from the address alone and no
// fetch may happen.
struct Route {
    const char* name;
    std::string page;
    std::string pageText; // served for the page address itself
    std::string_view site;
    std::string apiurl;
};

TEST(SiteChain, EachSamplePagePicksItsSite)
{
    // Ids come from the address for ku6, cctv and qq. They come from the served page for youku
    // (the first videoId), sina (the pid, with the vid taken from before the dash in the address),
    // tudou (iid, with blanks and quotes trimmed) and sohu tv (vid and pid between the player code
    // markers).
    const Route routes[] = {
        {"ku6 show: the whole last part is the id", "http://v.ku6.com/show/abc.html", "", "ku6",
         "http://v.ku6.com/fetchVideo4Player/abc.html"},
        {"ku6 special: the page itself", "http://v.ku6.com/special/show_1/x.html", "", "ku6",
         "http://v.ku6.com/special/show_1/x.html"},
        {"youku", "http://v.youku.com/v_show/id_XMT.html",
         "<script>var videoId = 'XMT123';\nvar videoId2= 'z';</script>", "youku",
         "http://v.youku.com/player/getPlayList/VideoIDS/XMT123/version/5/source/video/password/"
         "?ran=-2147483643&n=3"},
        {"sina", "http://you.video.sina.com.cn/b/1234567-89.html", "<script>$SCOPE['_S_PID_'] = \"pid42\";</script>",
         "sina", "http://v.iask.com/v_play.php?vid=1234567&pid=pid42&tid=2&ran=0.0-2147483643"},
        {"tudou", "http://www.tudou.com/programs/view/abc/", "var iid = 77001\r\n ,icode='x'", "tudou",
         "http://v2.tudou.com/v2/cdn?safekey=QuietHarborSun&id=77001&noCatch=-2147483643"},
        {"tudou hd", "http://hd.tudou.com/program/123/", "{iid:\" 88002 \",pic:1}", "tudou",
         "http://v2.tudou.com/v2/kili?safekey=PaleRiverStonesA&id=88002&noCatch=-2147483643"},
        {"sohu tv", "http://tv.sohu.com/20100101/n1.shtml",
         "<html><!-- video player code begin -->\n<script>var vid=\"321\";var pid =\"654\";</script>"
         "<!--video player code end--></html>",
         "sohu tv", "http://hot.vrs.sohu.com/vrs_flash.action?vid=321&pid=654&time=2147483653"},
        {"cctv act", "http://space.tv.cctv.com/act/video.jsp?videoId=VIDE1234", "", "cctv act",
         "http://space.tv.cctv.com/playcfg/flv_info_new.jsp?videoId=VIDE1234"},
        {"cctv video", "http://space.tv.cctv.com/video/VIDE5678", "", "cctv video",
         "http://space.tv.cctv.com/playcfg/flv_info_new.jsp?videoId=VIDE5678"},
        {"qq", "http://video.qq.com/v1/videopl?v=abc&x=1", "", "qq",
         "http://video.qq.com/v1/vstatus/pubstat?vid=abc&f=nullran=0.-2147483643"},
    };
    for (const Route& r : routes) {
        FakeSession thread;
        thread.replies[r.page] = {r.pageText, "HTTP/1.1 200 OK\r\n\r\n"};
        // The high bit shows how each site prints the tick: signed, -2147483643, for youku, sina,
        // tudou and qq, but unsigned, 2147483653, for sohu tv.
        const ResolverPlan plan = ResolveSite(thread, r.page, kTickWithHighBit);
        EXPECT_EQ(SiteName(plan), r.site) << r.name;
        EXPECT_EQ(plan.apiurl, r.apiurl) << r.name;
        EXPECT_FALSE(plan.endThread) << r.name;
        EXPECT_TRUE(plan.splitApiUrl) << r.name;
        EXPECT_EQ(thread.fetched.size(), r.pageText.empty() ? 0u : 1u) << r.name;
    }
}

TEST(SiteChain, QqVidFromTheQuery)
{
    struct Case {
        std::string page;
        std::string vid;
    };
    // v is read up to the next "&". With no "v=" the whole query is taken as the vid, so "w=1"
    // comes back, while an empty v ends the thread.
    const Case cases[] = {
        {"http://video.qq.com/v1/videopl?v=abc&x=1", "abc"},
        {"http://video.qq.com/v1/videopl?v=abc", "abc"},
        {"http://video.qq.com/v1/videopl?w=1", "w=1"},
    };
    for (const Case& c : cases) {
        FakeSession thread;
        const ResolverPlan plan = ResolveSite(thread, c.page, 1);
        EXPECT_EQ(plan.videoId, c.vid) << c.page;
        EXPECT_EQ(SiteName(plan), "qq") << c.page;
    }
    FakeSession thread;
    const ResolverPlan empty = ResolveSite(thread, "http://video.qq.com/v1/videopl?v=&x=1", 1);
    EXPECT_TRUE(empty.endThread);
}

TEST(SiteChain, PagesThatEndWithoutARequest)
{
    struct Case {
        const char* name;
        std::string page;
        std::string pageText;
        bool pageServed;
        bool endThread;
    };
    // No case yields a site. A watch site, a failed youku fetch and sohu tv pages without the
    // player code markers in order also end the thread. Served pages that lack the marker an id
    // needs leave the thread running.
    const Case cases[] = {
        {"unrecognised", "http://www.example.com/video/1.html", "", false, false},
        {"ku6 host without a known path", "http://v.ku6.com/other/abc.html", "", false, false},
        {"watch site", "http://6.cn/watch/123.html", "", false, true},
        {"youku page fetch fails", "http://v.youku.com/v_show/id_X.html", "", false, true},
        {"youku without the id marker", "http://v.youku.com/v_show/id_X.html", "<html/>", true, false},
        {"sina without the pid", "http://you.video.sina.com.cn/b/1-2.html", "x", true, false},
        {"tudou id of blanks", "http://www.tudou.com/programs/view/x/", "var iid =  \t ,", true, false},
        {"sohu tv without player code", "http://tv.sohu.com/x.shtml", "<html/>", true, true},
        {"sohu tv end before begin", "http://tv.sohu.com/x.shtml",
         "<!--video player code end--><!-- video player code begin -->", true, true},
    };
    for (const Case& c : cases) {
        FakeSession thread;
        if (c.pageServed)
            thread.replies[c.page] = {c.pageText, ""};
        const ResolverPlan plan = ResolveSite(thread, c.page, 1);
        EXPECT_EQ(SiteName(plan), "") << c.name;
        EXPECT_EQ(plan.endThread, c.endThread) << c.name;
    }
    FakeSession thread;
    // An unrecognised address never triggers a page fetch.
    ResolveSite(thread, "http://www.example.com/video/1.html", 1);
    EXPECT_TRUE(thread.fetched.empty());
}

TEST(SiteChain, SohuBlogCountsBlocksAndKeepsThePageAsServiceAddress)
{
    FakeSession thread;
    // The info address the sohu blog route builds from the id after /vw/; it becomes apiurl as is,
    // with splitApiUrl false.
    const std::string info = "http://v.blog.sohu.com/videinfo.jhtml?m=view&id=4711&outType=3&from=1&block=0&time=0";
    thread.replies[info] = {R"({"data":{"fileIds":"1,2,3,4","x":1}})", ""};
    const ResolverPlan plan = ResolveSite(thread, "http://v.blog.sohu.com/u/vw/4711", 1);
    EXPECT_EQ(SiteName(plan), "sohu blog");
    // Four comma-separated fileIds give blocks of 4.
    EXPECT_EQ(plan.blocks, 4);
    EXPECT_EQ(plan.videoId, "4711");
    EXPECT_EQ(plan.apiurl, info);
    EXPECT_FALSE(plan.splitApiUrl);

    // A failed info fetch, or a reply whose data holds no fileIds, ends the thread.
    FakeSession failing;
    EXPECT_TRUE(ResolveSite(failing, "http://v.blog.sohu.com/u/vw/4711", 1).endThread);
    FakeSession uncounted;
    uncounted.replies[info] = {R"({"data":{"id":1}})", ""};
    EXPECT_TRUE(ResolveSite(uncounted, "http://v.blog.sohu.com/u/vw/4711", 1).endThread);
}

TEST(SiteChain, LaterTestsReplaceTheChainsResult)
{
    // A ku6 special page whose address also holds the cctv video marker.
    FakeSession thread;
    const ResolverPlan plan = ResolveSite(thread, "http://v.ku6.com/special/?r=http://space.tv.cctv.com/video/V9", 1);
    // The later cctv video match replaces the ku6 result and takes its id from after the marker.
    EXPECT_EQ(SiteName(plan), "cctv video");
    EXPECT_EQ(plan.apiurl, "http://space.tv.cctv.com/playcfg/flv_info_new.jsp?videoId=V9");
    // An unrecognised youku page (no id) still reaches the qq test.
    FakeSession youku;
    const std::string page = "http://v.youku.com/v_show/x?r=http://video.qq.com/v1/videopl?v=q1";
    youku.replies[page] = {"<html/>", ""};
    EXPECT_EQ(SiteName(ResolveSite(youku, page, 1)), "qq");
}

// The routing table itself: names are unique, no chain route hides behind an
// earlier one's pattern, and a page address made of a route's pattern reaches
// that route's site, or its step asked the thread to end (a fetch needed by
// the step failed, or the site is one whose pages are never resolved).
TEST(SiteTable, EveryRouteReachesItsSite)
{
    // names checks that names are unique; earlierChainPatterns holds each Chain pattern seen so
    // far in table order, and each new one must not contain any of them.
    std::set<std::string_view> names;
    std::vector<std::string> earlierChainPatterns;
    const SiteHosts hosts = DefaultSiteHosts();
    for (const VideoSite* site : SiteTable()) {
        EXPECT_TRUE(names.insert(site->name).second) << site->name;
        EXPECT_FALSE(site->routes.empty()) << site->name;
        for (const SiteRoute& route : site->routes) {
            // Patterns are built from the host set, so the default hosts decide their exact text.
            const std::string pattern = route.pattern(hosts);
            if (route.phase == SiteRoute::Phase::Chain) {
                for (const std::string& earlier : earlierChainPatterns)
                    EXPECT_EQ(pattern.find(earlier), std::string::npos) << pattern << " is hidden by " << earlier;
                earlierChainPatterns.push_back(pattern);
            }
            FakeSession thread;
            // Appending id-1 gives an address that matches the pattern with a nonempty id; no page
            // text is served, so steps that need a fetch end the thread.
            const ResolverPlan plan = ResolveSite(thread, pattern + "id-1", 1);
            // A site without a parse function must end the thread with no site set.
            if (site->parse)
                EXPECT_TRUE(plan.site == site || plan.endThread) << pattern;
            else
                EXPECT_TRUE(!plan.site && plan.endThread) << pattern;
        }
    }
}

TEST(SiteChain, LastPathPart)
{
    // A slash or a backslash starts the last part, a trailing slash gives an empty part, and text
    // with neither comes back whole.
    EXPECT_EQ(LastPathPart("http://a/b/c.html"), "c.html");
    EXPECT_EQ(LastPathPart("a\\b"), "b");
    EXPECT_EQ(LastPathPart("abc"), "abc");
    EXPECT_EQ(LastPathPart("abc/"), "");
}

} // namespace
} // namespace flickport
