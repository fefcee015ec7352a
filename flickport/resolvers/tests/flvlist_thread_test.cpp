// End to end on loopback: a fixture page, the exact service request, a
// plain, gzip or chunked reply, and the addresses registered in order.
#include "resolvers/flvlist_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>

#include "resolvers/cctv_act_site.h"
#include "resolvers/ku6_site.h"
#include "resolvers/qq_addresses.h"
#include "resolvers/qq_site.h"
#include "resolvers/request_text.h"
#include "resolvers/sina_site.h"
#include "resolvers/site_hosts.h"
#include "resolvers/sohu_blog_site.h"
#include "resolvers/sohu_tv_site.h"
#include "resolvers/tudou_site.h"
#include "resolvers/youku_site.h"
#include "support/fixtures.h"
#include "support/recording_page.h"
#include "testing/fake_dialers.h"
#include "testing/fake_origin.h"
#include "testing/reply_text.h"
#include "testing/routed_origin.h"

namespace flickport {
namespace {

using fakes::ChunkedReply;
using fakes::PlainReply;
using fakes::RoutedOrigin;
using fakes::UnsizedReply;
using testing::GzipText;
using testing::ReadFixture;
using testing::RecordingPage;

// A fixed tick for every thread, so that service targets holding it (ran=4242, noCatch=4242,
// time=4242) can be written out in full.
constexpr std::uint32_t kTick = 4242;

std::set<std::string> SiteHostNames(const SiteHosts& h)
{
    // Every host name of the default tables, plus the CDN host named in the ku6 replies, so the
    // dialer sends all of them to the one fake origin.
    std::set<std::string> names{h.Of<Ku6Hosts>().video,     h.Of<Ku6Hosts>().backup,  h.Of<YoukuHosts>().page,
                                h.Of<YoukuHosts>().file,    h.Of<SinaHosts>().blog,   h.Of<SinaHosts>().play,
                                h.Of<TudouHosts>().page,    h.Of<TudouHosts>().hd,    h.Of<TudouHosts>().cdn,
                                h.Of<SohuBlogHosts>().blog, h.Of<SohuTvHosts>().page, h.Of<SohuTvHosts>().play,
                                h.Of<CctvHosts>().space,    h.Of<QqHosts>().page,     "cdn.ku6.com"};
    return names;
}

// One fake origin for every site host, a page that records the reports,
// and the thread body run for a page address.
class ResolverRig {
public:
    // origin is declared before dialer and so is constructed first; its port exists when the
    // dialer is built.
    ResolverRig() : dialer(SiteHostNames(DefaultSiteHosts()), origin.Port()), page(std::make_shared<RecordingPage>()) {}

    // Runs one resolver thread body for `pageUrl`, as DoLoad starts it.
    void Resolve(const std::string& pageUrl, std::stop_token stop = {})
    {
        ResolverOptions options;
        options.connect.dialer = &dialer;
        // Only the dialer and the tick are set; the other options keep their defaults.
        options.tick = [] { return kTick; };
        TflvlistThread thread(page, std::move(options));
        // A fresh thread per call, so two Resolve calls on one rig share only the origin and the
        // recording page.
        thread.SetApiUrl(pageUrl);
        thread.Execute(std::move(stop));
    }

    std::vector<std::string> Registered() const
    {
        std::vector<std::string> urls;
        for (std::size_t i = 0; i < page->registered.size(); ++i) {
            // Also checks that the indexes run 0, 1, 2 and so on, in registration order.
            EXPECT_EQ(page->registered[i].second, static_cast<std::int32_t>(i));
            urls.push_back(page->registered[i].first);
        }
        return urls;
    }

    // Registrations first, then one stop, then one outproc.
    void ExpectFinished(std::size_t count) const
    {
        // For count 2 the expected events are register, register, stop, outproc.
        std::vector<std::string> events(count, "register");
        events.push_back("stop");
        events.push_back("outproc");
        EXPECT_EQ(page->events, events);
    }

    void ExpectNothingReported() const { EXPECT_TRUE(page->events.empty()); }

    RoutedOrigin origin;
    fakes::LoopbackDialer dialer;
    std::shared_ptr<RecordingPage> page;
};

// Fixture for the tests that use one rig; the table-driven test builds a fresh ResolverRig per
// case instead.
class ResolverEndToEnd : public ::testing::Test, public ResolverRig {};

std::string PageRequest(const std::string& target, const std::string& host)
{
    // Port "80" keeps the Host line bare, because HostHeaderValue adds the port only when it is
    // not exactly "80".
    return FetchRequestText(target, host, "80", DefaultSiteHosts());
}

TEST_F(ResolverEndToEnd, Ku6ShowPage)
{
    // The service reply is gzip-compressed; the three file replies cover plain, chunked and
    // unsized bodies.
    origin.Route("/fetchVideo4Player/abc.html", PlainReply(GzipText(ReadFixture("ku6_player_data.json"))));
    origin.Route("/v/one.f4v?ref=out", PlainReply(ReadFixture("ku6_file_reply.json")));
    origin.Route("/s1/two.f4v?ref=out", ChunkedReply(R"({"Location":"http://vfile.ku6.com/two"})"));
    origin.Route("/three.f4v?ref=out", UnsizedReply(GzipText(R"({"Location":"http://vfile.ku6.com/three"})")));
    Resolve("http://v.ku6.com/show/abc.html");
    const auto requests = origin.Heads();
    ASSERT_EQ(requests.size(), 4u);
    // The first request is the service request, built from the show page's id.
    EXPECT_EQ(requests[0], ApiRequestText("/fetchVideo4Player/abc.html", "v.ku6.com", "80"));
    // The first file request is worded in the site's own style, Ku6FileRequestLines, with the
    // ?ref=out suffix removed from the target.
    EXPECT_EQ(requests[1], FetchRequestText("/v/one.f4v", "v.ku6.com", "80", DefaultSiteHosts(), Ku6FileRequestLines));
    EXPECT_TRUE(requests[2].starts_with("GET /s1/two.f4v?ref=out HTTP/1.1\r\n"));
    // The second file request goes to another host, checked only through its Host line.
    EXPECT_NE(requests[2].find("\r\nHost: main.gslb.ku6.com\r\n"), std::string::npos);
    EXPECT_EQ(Registered(), (std::vector<std::string>{"http://vfile.ku6.com/file/one.f4v?token=a1",
                                                      "http://vfile.ku6.com/two", "http://vfile.ku6.com/three"}));
    ExpectFinished(3);
}

TEST_F(ResolverEndToEnd, Ku6SpecialPageIsItsOwnService)
{
    // The player data is served inline in the page, so the page serves as the service reply; only
    // the third file gets a route.
    origin.Route("/special/show_1/x.html",
                 UnsizedReply("<html><script>var d = " + ReadFixture("ku6_player_data.json") + "</script></html>"));
    origin.Route("/three.f4v?ref=out", PlainReply(R"({"Location":"http://vfile.ku6.com/three"})"));
    Resolve("http://v.ku6.com/special/show_1/x.html");
    const auto requests = origin.Heads();
    // Still four requests: the two files without a route are asked for too, but they register
    // nothing.
    ASSERT_EQ(requests.size(), 4u);
    EXPECT_EQ(requests[0], ApiRequestText("/special/show_1/x.html", "v.ku6.com", "80"));
    EXPECT_EQ(Registered(), std::vector<std::string>{"http://vfile.ku6.com/three"});
    ExpectFinished(1);
}

TEST_F(ResolverEndToEnd, YoukuShowPage)
{
    origin.Route("/v_show/id_XMT.html", ChunkedReply("<script>var videoId = 'XMT123';</script>"));
    // The service target carries kTick as ran=4242.
    origin.Route("/player/getPlayList/VideoIDS/XMT123/version/5/source/video/password/?ran=4242&n=3",
                 PlainReply(GzipText(ReadFixture("youku_playlist.json"))));
    // Only segments 00 and 02 get a redirect; segment 01 has no route.
    for (const char* hh : {"00", "02"})
        origin.RouteContaining(std::string("_") + hh + "/st/flv/",
                               "HTTP/1.1 302 Found\r\nLocation: http://cdn.youku.com/seg" + std::string(hh) +
                                   ".flv\r\nContent-Length: 0\r\n\r\n");
    Resolve("http://v.youku.com/v_show/id_XMT.html");
    const auto requests = origin.Heads();
    // One page request, one service request and three segment requests.
    ASSERT_EQ(requests.size(), 5u);
    EXPECT_EQ(requests[0], PageRequest("/v_show/id_XMT.html", "v.youku.com"));
    EXPECT_EQ(requests[1],
              ApiRequestText("/player/getPlayList/VideoIDS/XMT123/version/5/source/video/password/?ran=4242&n=3",
                             "v.youku.com", "80"));
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(requests[2 + i].find("/st/flv/fileid/030002010" + std::to_string(i) + "6ABCDEFGH?K="),
                  std::string::npos)
            << requests[2 + i];
    // Segment 01 met a 404 (no Location) and is skipped.
    EXPECT_EQ(Registered(),
              (std::vector<std::string>{"http://cdn.youku.com/seg00.flv", "http://cdn.youku.com/seg02.flv"}));
    ExpectFinished(2);
}

TEST_F(ResolverEndToEnd, SohuBlogBlocks)
{
    // Every block address shares this prefix; the block number and "&time=0" follow it.
    const std::string info = "/videinfo.jhtml?m=view&id=4711&outType=3&from=1&block=";
    origin.Route(info + "0&time=0", PlainReply(ReadFixture("sohu_blog_info.json")));
    origin.Route("/u/vw/4711", PlainReply("<html>the page itself</html>"));
    origin.Route(info + "1&time=0", PlainReply(ReadFixture("sohu_blog_block.json")));
    origin.Route(info + "2&time=0", ChunkedReply(R"({"data":{"flvUrl":"http://data.vod.sohu.com/block2.flv","x":1}})"));
    origin.Route(info + "3&time=0",
                 PlainReply(GzipText(R"({"data":{"flvUrl":"http://data.vod.sohu.com/block3.flv","x":1}})")));
    Resolve("http://v.blog.sohu.com/u/vw/4711");
    const auto requests = origin.Heads();
    ASSERT_EQ(requests.size(), 5u);
    // During routing, block 0 is fetched first as a plain page request; the service request for
    // the page itself follows.
    EXPECT_EQ(requests[0], PageRequest(info + "0&time=0", "v.blog.sohu.com"));
    EXPECT_EQ(requests[1], ApiRequestText("/u/vw/4711", "v.blog.sohu.com", "80"));
    // Blocks 1 to 3 follow, so the information fixture must list three file ids.
    EXPECT_EQ(requests[4], PageRequest(info + "3&time=0", "v.blog.sohu.com"));
    EXPECT_EQ(Registered(),
              (std::vector<std::string>{"http://data.vod.sohu.com/block1.flv", "http://data.vod.sohu.com/block2.flv",
                                        "http://data.vod.sohu.com/block3.flv"}));
    ExpectFinished(3);
}

TEST_F(ResolverEndToEnd, SohuBlogWalkEndsAtTheFirstFailedBlock)
{
    const std::string info = "/videinfo.jhtml?m=view&id=4711&outType=3&from=1&block=";
    origin.Route(info + "0&time=0", PlainReply(ReadFixture("sohu_blog_info.json")));
    origin.Route("/u/vw/4711", PlainReply("page"));
    origin.Route(info + "1&time=0", PlainReply(ReadFixture("sohu_blog_block.json")));
    // A head with a length but no end of head and no body, so the block 2 fetch fails and block 3
    // is never asked for.
    origin.Route(info + "2&time=0", "HTTP/1.1 200 OK\r\nContent-Length: 9\r\n"); // cut off
    Resolve("http://v.blog.sohu.com/u/vw/4711");
    // Block 0, the page, block 1 and the failed block 2.
    EXPECT_EQ(origin.Heads().size(), 4u);
    EXPECT_EQ(Registered(), std::vector<std::string>{"http://data.vod.sohu.com/block1.flv"});
    ExpectFinished(1);
}

// Sites that need at most the page itself and one service request.
struct SiteCase {
    const char* name;
    std::string page;
    std::vector<std::pair<std::string, std::string>> routes; // target -> reply
    // The last request must match ApiRequestText built from this target and serviceHost on port
    // 80.
    std::string serviceTarget;
    std::string serviceHost;
    std::vector<std::string> registered;
};

std::vector<SiteCase> SingleRequestSites()
{
    // Only the low 16 bits of the hash count, and the expected path splits them as h16/256 and
    // h16%256; 0x1234 would give 18/52.
    const std::uint32_t h16 = QqHash33("x9Yzq") & 0xFFFF;
    return {
        {"sina",
         "http://you.video.sina.com.cn/b/1234567-89.html",
         {{"/b/1234567-89.html", PlainReply("<script>_S_PID_ = \"p7\";</script>")},
          {"/v_play.php?vid=1234567&pid=p7&tid=2&ran=0.04242", UnsizedReply(ReadFixture("sina_v_play.xml"))}},
         "/v_play.php?vid=1234567&pid=p7&tid=2&ran=0.04242",
         "v.iask.com",
         {"http://edge.v.iask.com/part1.flv?key=1&time=2", "http://edge.v.iask.com/part2.flv"}},
        {"tudou",
         "http://www.tudou.com/programs/view/abc/",
         {{"/programs/view/abc/", PlainReply("var iid = 77001\n,x")},
          {"/v2/cdn?safekey=QuietHarborSun&id=77001&noCatch=4242", ChunkedReply(ReadFixture("tudou_cdn.xml"), 5)}},
         "/v2/cdn?safekey=QuietHarborSun&id=77001&noCatch=4242",
         "v2.tudou.com",
         {"http://f.tudou.com/a/group.flv", "http://f.tudou.com/direct.flv"}},
        {"tudou hd",
         "http://hd.tudou.com/program/9/",
         {{"/program/9/", PlainReply("{iid:\"88002\",x:1}")},
          {"/v2/kili?safekey=PaleRiverStonesA&id=88002&noCatch=4242",
           PlainReply(GzipText("<v><f>http://f.tudou.com/hd.flv</f></v>"))}},
         "/v2/kili?safekey=PaleRiverStonesA&id=88002&noCatch=4242",
         "v2.tudou.com",
         {"http://f.tudou.com/hd.flv"}},
        {"sohu tv",
         "http://tv.sohu.com/20100101/n1.shtml",
         {{"/20100101/n1.shtml", PlainReply("<!-- video player code begin --><script>var vid=\"321\";"
                                            "var pid =\"654\";</script><!--video player code end-->")},
          {"/vrs_flash.action?vid=321&pid=654&time=4242", PlainReply(ReadFixture("sohu_tv_vrs.json"))}},
         "/vrs_flash.action?vid=321&pid=654&time=4242",
         "hot.vrs.sohu.com",
         {"http://data.vod.itc.cn/a1.mp4", "http://data.vod.itc.cn/a2.mp4"}},
        {"cctv act",
         "http://space.tv.cctv.com/act/video.jsp?videoId=VIDE1",
         {{"/playcfg/flv_info_new.jsp?videoId=VIDE1", PlainReply(ReadFixture("cctv_act.json"))}},
         "/playcfg/flv_info_new.jsp?videoId=VIDE1",
         "space.tv.cctv.com",
         {"http://v.cctv.com/flash//flash/ignored.flv"}},
        {"cctv video",
         "http://space.tv.cctv.com/video/VIDE2",
         {{"/playcfg/flv_info_new.jsp?videoId=VIDE2",
           ChunkedReply(R"({"video":{"chapters":[{"url":"c/1.flv","d":1},{"url":"c/2.flv","d":2}]}})")}},
         "/playcfg/flv_info_new.jsp?videoId=VIDE2",
         "space.tv.cctv.com",
         {"http://v.cctv.com/flash/c/1.flv", "http://v.cctv.com/flash/c/2.flv"}},
        {"qq",
         "http://video.qq.com/v1/videopl?v=abc&x=1",
         {{"/v1/vstatus/pubstat?vid=abc&f=nullran=0.4242", UnsizedReply(ReadFixture("qq_vstatus.xml"))}},
         "/v1/vstatus/pubstat?vid=abc&f=nullran=0.4242",
         "video.qq.com",
         {"http://vs13.qqvideo.tc.qq.com/flv/" + std::to_string(h16 / 256) + "/" + std::to_string(h16 % 256) +
          "/x9Yzq.flv"}},
    };
}

TEST(ResolverEndToEndSites, EachSiteResolvesItsFixture)
{
    for (const SiteCase& c : SingleRequestSites()) {
        SCOPED_TRACE(c.name);
        // A fresh rig per case, so each case gets its own origin, dialer and recording page.
        ResolverRig run;
        for (const auto& [target, reply] : c.routes)
            run.origin.Route(target, reply);
        run.Resolve(c.page);
        const auto requests = run.origin.Heads();
        // One request per route. The cases with a single route resolve without fetching the page
        // at all.
        ASSERT_EQ(requests.size(), c.routes.size());
        EXPECT_EQ(requests.back(), ApiRequestText(c.serviceTarget, c.serviceHost, "80"));
        EXPECT_EQ(run.Registered(), c.registered);
        run.ExpectFinished(c.registered.size());
    }
}

TEST(TflvlistThread, SetApiUrlSplitsTheAddress)
{
    struct Case {
        std::string url;
        std::string host;
        std::string porttext;
        std::string uri;
    };
    // An absent port reads as 80, a missing path becomes "/", and an empty host becomes localhost.
    const Case cases[] = {
        {"http://v.ku6.com/show/abc.html", "v.ku6.com", "80", "/show/abc.html"},
        {"http://video.qq.com:8080/v1/videopl?v=abc&x=1", "video.qq.com", "8080", "/v1/videopl?v=abc&x=1"},
        {"http://tv.sohu.com", "tv.sohu.com", "80", "/"},
        {"http:///path", "localhost", "80", "/path"},
    };
    for (const Case& c : cases) {
        // A default ResolverOptions is enough here: the test only reads the split parts back
        // through Api().
        TflvlistThread thread(std::make_shared<RecordingPage>(), ResolverOptions{});
        thread.SetApiUrl(c.url);
        EXPECT_EQ(thread.Api().apiurl, c.url);
        EXPECT_EQ(thread.Api().host, c.host) << c.url;
        EXPECT_EQ(thread.Api().porttext, c.porttext) << c.url;
        EXPECT_EQ(thread.Api().uri, c.uri) << c.url;
    }
}

TEST_F(ResolverEndToEnd, UnrecognisedPageOpensNoConnection)
{
    // Neither address matches any site pattern, so no request is made and the page hears nothing.
    Resolve("http://www.example.com/video/1.html");
    Resolve("http://6.cn/watch/1.html");
    EXPECT_TRUE(origin.Heads().empty());
    ExpectNothingReported();
}

TEST_F(ResolverEndToEnd, ServiceRepliesOtherThan200EndTheThread)
{
    // A 302 with a valid body still ends the thread; the second page's service target has no
    // route.
    origin.Route("/playcfg/flv_info_new.jsp?videoId=A", PlainReply(ReadFixture("cctv_act.json"), "302 Found"));
    Resolve("http://space.tv.cctv.com/act/video.jsp?videoId=A");
    Resolve("http://space.tv.cctv.com/act/video.jsp?videoId=B"); // 404
    // One service request per page, and nothing reported for either.
    EXPECT_EQ(origin.Heads().size(), 2u);
    ExpectNothingReported();
}

TEST_F(ResolverEndToEnd, PageFetchedWith404HasNoMarkers)
{
    // The page has no route, so the fetch gets a 404 body without the videoId marker, and the
    // thread ends after that one request.
    Resolve("http://v.youku.com/v_show/id_none.html");
    EXPECT_EQ(origin.Heads().size(), 1u);
    ExpectNothingReported();
}

TEST_F(ResolverEndToEnd, IdentifiersWithSpacesOrLineEndsNeverReachARequest)
{
    // The extracted videoId holds a space and CR LF, so no service request may be built from it.
    origin.Route("/v_show/id_X.html", PlainReply("var videoId = 'a b\r\nX-Injected: 1';"));
    Resolve("http://v.youku.com/v_show/id_X.html");
    // Here the id comes from the page address itself, with a percent-encoded CR LF and a space, so
    // this page makes no request at all.
    Resolve("http://video.qq.com/v1/videopl?v=a%0d%0a b");
    EXPECT_EQ(origin.Heads().size(), 1u); // the page fetch only
    ExpectNothingReported();
}

TEST_F(ResolverEndToEnd, Ku6EscapesDecodingToLineEndsNeverReachARequest)
{
    // The first file address decodes to text holding CR LF and is dropped; the second still goes
    // out.
    origin.Route("/fetchVideo4Player/x.html",
                 PlainReply(R"({"data":{"f":"http://cdn.ku6.com/a\u000d\u000aX-Injected: 1,)"
                            R"(http://cdn.ku6.com/three.f4v","v":1}})"));
    origin.Route("/three.f4v?ref=out", PlainReply(R"({"Location":"http://vfile.ku6.com/three"})"));
    Resolve("http://v.ku6.com/show/x.html");
    const auto requests = origin.Heads();
    ASSERT_EQ(requests.size(), 2u);
    // Request 1 is the only file request, and it is for the second address.
    EXPECT_TRUE(requests[1].starts_with("GET /three.f4v?ref=out "));
    EXPECT_EQ(Registered(), std::vector<std::string>{"http://vfile.ku6.com/three"});
    ExpectFinished(1);
}

TEST_F(ResolverEndToEnd, StoppedThreadGivesUpBeforeReading)
{
    origin.Route("/playcfg/flv_info_new.jsp?videoId=A", PlainReply(ReadFixture("cctv_act.json")));
    std::stop_source stop;
    // The stop is asked before Execute starts, so the thread ends without registering or
    // reporting.
    stop.request_stop();
    Resolve("http://space.tv.cctv.com/act/video.jsp?videoId=A", stop.get_token());
    ExpectNothingReported();
}

// A server that takes the service request and never answers: only the stop
// request can end the read, long before the thread's own 120 s time-out.
TEST_F(ResolverEndToEnd, StopEndsAReadFromASilentServer)
{
    std::promise<void> asked;
    std::atomic<bool> once{false};
    // Reads request lines up to the empty one, signals once that a request arrived, then waits
    // without ever answering.
    auto silent = std::make_unique<fakes::FakeOrigin>([&](TcpSocket& s) {
        for (auto line = s.ReceiveLine(); line && !line->empty(); line = s.ReceiveLine()) {
        }
        // exchange limits set_value to the first connection; a second set_value on the promise
        // would throw.
        if (!once.exchange(true))
            asked.set_value();
        s.WaitReadable(std::chrono::seconds(60)); // until the resolver closes
    });
    // The rig's own origin is bypassed; this dialer sends every site host to the silent server.
    const fakes::LoopbackDialer toSilent(SiteHostNames(DefaultSiteHosts()), silent->Port());
    std::stop_source stop;
    auto resolved = std::async(std::launch::async, [&] {
        ResolverOptions options;
        options.connect.dialer = &toSilent;
        TflvlistThread thread(page, std::move(options));
        thread.SetApiUrl("http://space.tv.cctv.com/act/video.jsp?videoId=A");
        thread.Execute(stop.get_token());
    });
    // Waiting for the request makes the stop land during the read, not before the connection.
    ASSERT_EQ(asked.get_future().wait_for(std::chrono::seconds(10)), std::future_status::ready);
    stop.request_stop();
    // One second is the bound the test allows the stop to take.
    EXPECT_EQ(resolved.wait_for(std::chrono::seconds(1)), std::future_status::ready) << "the stop did not end the read";
    silent.reset(); // ends the read in any case, so the test never hangs
    resolved.get();
    // A stopped thread reports nothing, as in the test above.
    ExpectNothingReported();
}

} // namespace
} // namespace flickport
