// The minimal browser's fetching, through a loopback proxy.
#include <gtest/gtest.h>

#include "browser/vesk_web_browser.h"
#include "testing/page_proxy.h"

namespace flickport {
namespace {

using namespace std::chrono_literals;
using testing_support::PageProxy;

// Every test gets a fresh proxy and browser. The browser's cache is the stored map, and both
// callbacks use mutex because the test also reads the map under it.
struct Browsing : ::testing::Test {
    PageProxy proxy;
    std::map<std::string, std::string> stored;
    std::mutex mutex;
    // Declared after proxy, stored and mutex, which its callbacks reach through this, so it is
    // built after them and destroyed before them.
    TVeskWebBrowser browser{BrowserEnvironment{
        [this] { return proxy.Address(); },
        [this](const std::string& url) {
            std::lock_guard lock(mutex);
            return stored.count(url) > 0;
        },
        [this](const std::string& url, const std::string& body) {
            std::lock_guard lock(mutex);
            stored[url] = body;
        },
    }};
};

// The page frames itself, so nesting has no end of its own. Both the fetch count and the count of
// targeted navigations must stop at one more than kMaxFrameDepth.
TEST_F(Browsing, FramesNestOnlySoDeep)
{
    proxy.Serve("http://loop.test/", R"(<frameset><frame src="/"></frameset>)");
    int frames = 0;
    // Counts only navigations that name a target frame and leaves the cancel flag as it is.
    browser.OnBeforeNavigate2 = [&](const std::string&, const std::string& target, bool&) {
        if (!target.empty())
            ++frames;
    };
    browser.Navigate("http://loop.test/");
    ASSERT_TRUE(browser.WaitIdle(10s));
    EXPECT_EQ(proxy.Requested().size(), std::size_t(TVeskWebBrowser::kMaxFrameDepth) + 1);
    EXPECT_EQ(frames, TVeskWebBrowser::kMaxFrameDepth + 1);
}

TEST_F(Browsing, MediaAreKeptInTheCacheOnlyWhenComplete)
{
    // /missing.swf is not served, so the proxy answers 404 and it must not be stored. The html
    // page is not stored either.
    proxy.Serve("http://site.test/p.html", R"(<embed src="/a.swf"><embed src="/missing.swf">)");
    proxy.Serve("http://site.test/a.swf", "swf bytes", "application/x-shockwave-flash");
    browser.Navigate("http://site.test/p.html");
    ASSERT_TRUE(browser.WaitIdle(10s));
    std::lock_guard lock(mutex);
    EXPECT_EQ(stored, (std::map<std::string, std::string>{{"http://site.test/a.swf", "swf bytes"}}));
}

TEST_F(Browsing, MediaNameTheDocumentReachedAfterARedirectAsReferer)
{
    // The media must name the address reached after the 302 as Referer, not /redir. A media inside
    // a frame names that frame's own document.
    proxy.Redirect("http://site.test/redir", "/frames.html");
    proxy.Serve("http://site.test/frames.html", R"(<frameset><frame src="f.html"></frameset><embed src="a.swf">)");
    proxy.Serve("http://site.test/f.html", R"(<embed src="/b.swf">)");
    proxy.Serve("http://site.test/a.swf", "a", "application/x-shockwave-flash");
    proxy.Serve("http://site.test/b.swf", "b", "application/x-shockwave-flash");
    browser.Navigate("http://site.test/redir");
    ASSERT_TRUE(browser.WaitIdle(10s));
    EXPECT_EQ(proxy.HeaderOf("http://site.test/a.swf", "Referer"), "http://site.test/frames.html");
    EXPECT_EQ(proxy.HeaderOf("http://site.test/b.swf", "Referer"), "http://site.test/f.html");
}

TEST_F(Browsing, ANewNavigationReplacesTheLocation)
{
    proxy.Serve("http://site.test/1.html", "one");
    proxy.Serve("http://site.test/2.html", "two");
    browser.Navigate("http://site.test/1.html");
    // The second Navigate comes before the first has finished.
    browser.Navigate("http://site.test/2.html");
    ASSERT_TRUE(browser.WaitIdle(10s));
    EXPECT_EQ(browser.LocationURL(), "http://site.test/2.html");
    // The browser is already idle, so a short wait is enough to confirm that 2.html was actually
    // fetched.
    EXPECT_TRUE(proxy.WaitRequested("http://site.test/2.html", 1s));
}

} // namespace
} // namespace flickport
