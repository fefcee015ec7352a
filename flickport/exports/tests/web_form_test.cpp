// The hidden web page window on a settings window with fake listeners, a
// fake resolver and a loopback proxy as the process proxy.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "core/url_list.h"
#include "resolvers/ku6_site.h"
#include "testing/fake_parts.h"
#include "testing/page_proxy.h"
#include "web/web_form.h"

namespace flickport {
namespace {

using namespace std::chrono_literals;
using testing_support::FakeFrame;
using testing_support::PageProxy;
using testing_support::ScratchFolder;

// One host callback as recorded: the page handle and a copy of the address. The defaulted equality
// lets whole vectors of calls be compared with EXPECT_EQ.
struct OutprocCall {
    void* page;
    std::string url;
    bool operator==(const OutprocCall&) const = default;
};

// Guards outprocCalls, because the host callback can run while the test thread polls the record
// through OutprocCalls.
std::mutex outprocMutex;
std::vector<OutprocCall> outprocCalls;

// Registered as the form's out procedure in SetUp. It copies the address into a std::string at
// once, so the record does not depend on the caller's buffer.
void FLICKPORT_STDCALL RecordOutproc(void* page, const char* url)
{
    std::lock_guard lock(outprocMutex);
    outprocCalls.push_back({page, url});
}

// Returns a copy taken under the lock, so callers can compare or count without holding it.
std::vector<OutprocCall> OutprocCalls()
{
    std::lock_guard lock(outprocMutex);
    return outprocCalls;
}

// Polls done every 2 ms until it returns true, or returns false after the wait (10 s by default).
// Tests ASSERT on the result, so a missing event fails the test instead of hanging it.
template <class F>
bool WaitFor(F&& done, std::chrono::milliseconds wait = 10s)
{
    const auto until = std::chrono::steady_clock::now() + wait;
    while (!done()) {
        if (std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// Separates the count and the addresses in the list text given to StartPage; for example "2",
// kSep, a, kSep, b.
constexpr char kSep = '\x03';

// Builds a form from FakeFrame parts, but swaps in a page maker whose resolver only records each
// call. No resolver thread runs, and the tests drive each recorded PageLink themselves.
class WebFormTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        {
            std::lock_guard lock(outprocMutex);
            // The record is global and outlives each test, so it is emptied before the form can
            // report anything.
            outprocCalls.clear();
        }
        auto parts = frame.Parts(false);
        // FormCreate calls this once the form's settings and message loop exist; the fixture keeps
        // the page it builds.
        parts.makePage = [this](TproxyForm& f) -> std::shared_ptr<PageWindow> {
            const PagePlatform platform{f.messageloop, f.internet, f.urlcache};
            page =
                TwebForm::Create(platform, [this](VideoHub&, std::shared_ptr<PageLink> link, const std::string& url) {
                    std::lock_guard lock(mutex);
                    resolved.push_back(url);
                    links.push_back(std::move(link));
                    return std::shared_ptr<TflvlistThread>();
                });
            page->SetInfo(f.Info());
            return page;
        };
        form = TproxyForm::Create(parts);
        // Makes the loopback PageProxy the process proxy, so every fetch the page makes shows up
        // in proxy.Requested().
        const InternetProxyInfo viaProxy{INTERNET_OPEN_TYPE_PROXY, proxy.Address(), ""};
        frame.internet.InternetSetOption(INTERNET_OPTION_PROXY, &viaProxy);
        form->SetOutProc(&RecordOutproc);
    }

    void TearDown() override
    {
        // The form is destroyed, stopping its threads, before the scratch folder it was built on
        // is deleted.
        form->Destroy();
        std::filesystem::remove_all(folder);
    }

    // Returns once the window has handled everything posted before.
    void Sync()
    {
        // The temporary window's handler runs on the form's message loop and sets the promise.
        // Waiting at most 10 s turns a stuck loop into a failed assertion.
        std::promise<void> handled;
        const auto window = form->messageloop.CreateWindow([&](const Message&) { handled.set_value(); });
        form->messageloop.PostMessage(window, WM_USER);
        ASSERT_EQ(handled.get_future().wait_for(10s), std::future_status::ready);
        form->messageloop.DestroyWindow(window);
    }

    // A locked copy of the addresses given to the resolver, in call order.
    std::vector<std::string> Resolved()
    {
        std::lock_guard lock(mutex);
        return resolved;
    }

    // at() throws on an index that was never recorded, instead of reading past the vector.
    std::shared_ptr<PageLink> Link(std::size_t i)
    {
        std::lock_guard lock(mutex);
        return links.at(i);
    }

    // The same value OpenPage returns for the page, and the first argument the host callback
    // receives.
    void* Handle() { return HostHandle(page.get()); }

    // Members are built in declaration order, so folder exists before FakeFrame is built on it.
    std::filesystem::path folder = ScratchFolder("web");
    FakeFrame frame{folder};
    PageProxy proxy;
    std::shared_ptr<TproxyForm> form;
    std::shared_ptr<TwebForm> page;
    // Guards resolved and links, which the resolver lambda fills.
    std::mutex mutex;
    std::vector<std::string> resolved;
    std::vector<std::shared_ptr<PageLink>> links;
};

TEST_F(WebFormTest, LoadsThePageWithItsFramesAndMediaThroughTheProxy)
{
    proxy.Serve("http://site.test/watch.html",
                R"(<iframe src="frame.html"></iframe><iframe src="http://a.alimama.cn/ad.html"></iframe>
                   <object><param name="movie" value="/swf/player.swf"></object>)");
    proxy.Serve("http://site.test/frame.html", R"(<embed src="http://cdn.test/clip.flv">)");
    proxy.Serve("http://site.test/swf/player.swf", "FWS player", "application/x-shockwave-flash");
    // The trailing "&morvaprobserver=1&morvastart=2" is split off: PageUrl keeps the address
    // before it, and RegistrationFields().pagesuffix keeps the rest.
    page->StartPage("http://site.test/watch.html&morvaprobserver=1&morvastart=2", "", "param", "extra");
    Sync();
    EXPECT_EQ(page->PageUrl(), "http://site.test/watch.html");
    EXPECT_EQ(page->RegistrationFields().pagesuffix, "&morvaprobserver=1&morvastart=2");
    EXPECT_EQ(page->RegistrationFields().param, "param");
    EXPECT_TRUE(page->Running());
    EXPECT_TRUE(page->Timer1.Enabled());
    // The resolver is asked once, with the address stripped of its suffix.
    EXPECT_EQ(Resolved(), (std::vector<std::string>{"http://site.test/watch.html"}));
    ASSERT_TRUE(page->FMIE.WaitIdle(10s));
    // The second frame's address does not appear in the expected requests, so it is never fetched.
    // The order is page, frame, the frame's clip, then the player.
    EXPECT_EQ(proxy.Requested(),
              (std::vector<std::string>{"http://site.test/watch.html", "http://site.test/frame.html",
                                        "http://cdn.test/clip.flv", "http://site.test/swf/player.swf"}));

    // The player is cached now: the next load does not fetch it again.
    page->StartPage("http://site.test/watch.html", "", "", "");
    Sync();
    ASSERT_TRUE(page->FMIE.WaitIdle(10s));
    // 4 earlier requests plus page, frame and clip again gives 7; the cached player is not
    // requested.
    EXPECT_EQ(proxy.Requested().size(), 7u);
    // A new address without a suffix clears the previous one.
    EXPECT_EQ(page->RegistrationFields().pagesuffix, "");
}

TEST_F(WebFormTest, AboutBlankStartsNoResolverAndFetchesNothing)
{
    page->StartPage("about:blank", "", "", "");
    Sync();
    ASSERT_TRUE(page->FMIE.WaitIdle(10s));
    EXPECT_TRUE(page->Timer1.Enabled());
    EXPECT_EQ(page->FMIE.LocationURL(), "about:blank");
    EXPECT_TRUE(Resolved().empty());
    EXPECT_TRUE(proxy.Requested().empty());
}

// The count is 2, but only an address followed by a separator is registered. So a.flv gets index
// 0, and b.flv, which has no trailing kSep, is dropped.
TEST_F(WebFormTest, AddressListRegistersUpToTheLastSeparatorThenEndsThePage)
{
    page->StartPage("http://site.test/list.html",
                    std::string("2") + kSep + "http://v.test/a.flv" + kSep + "http://v.test/b.flv", "", "");
    // Registration finishes after StartPage returns, so the test waits for both callbacks.
    ASSERT_TRUE(WaitFor([&] { return OutprocCalls().size() == 2; }));
    const auto item = form->Videos()->FindByUrl("http://v.test/a.flv");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->index, 0);
    EXPECT_EQ(item->pageurl, "http://site.test/list.html");
    EXPECT_FALSE(form->Videos()->FindByUrl("http://v.test/b.flv"));
    // The host first hears the registered item's local address, then the page address as the page
    // ends.
    EXPECT_EQ(OutprocCalls(),
              (std::vector<OutprocCall>{{Handle(), item->localurl}, {Handle(), "http://site.test/list.html"}}));
    // Ending the page navigates it to about:blank, which turns off both the running flag and the
    // timer.
    ASSERT_TRUE(WaitFor([&] { return page->PageUrl() == "about:blank"; }));
    Sync();
    EXPECT_FALSE(page->Running());
    EXPECT_FALSE(page->Timer1.Enabled());
}

TEST_F(WebFormTest, ScrambledListAndOnlyWebAddresses)
{
    // "64" then every byte XOR 0x64: the list "3", file address, web address.
    const std::string list = std::string("3") + kSep + "file:///etc/passwd" + kSep + "http://v.test/c.flv" + kSep;
    // The prefix "64" is followed by each byte XORed with 0x64 and written as two uppercase hex
    // digits; for example '3' (0x33) becomes "57".
    std::string scrambled = "64";
    for (const unsigned char c : list) {
        char hex[3];
        std::snprintf(hex, sizeof hex, "%02X", c ^ 0x64);
        scrambled += hex;
    }
    page->StartPage("http://site.test/s.html", scrambled, "", "");
    ASSERT_TRUE(WaitFor([&] { return OutprocCalls().size() == 2; }));
    // UrlText holds the unscrambled list, equal to the plain text built above.
    EXPECT_EQ(page->UrlText(), list);
    const auto item = form->Videos()->FindByUrl("http://v.test/c.flv");
    ASSERT_TRUE(item);
    // c.flv keeps index 1, its place in the list, even though the file address before it was not
    // registered.
    EXPECT_EQ(item->index, 1);
    EXPECT_FALSE(form->Videos()->FindByUrl("file:///etc/passwd"));
}

TEST_F(WebFormTest, MalformedListsRegisterAndStopNothing)
{
    // A negative count and a non-numeric count are both rejected.
    for (const std::string count : {"-1", "two"}) {
        page->StartPage("http://site.test/bad.html", count + kSep + "http://v.test/a.flv" + kSep, "", "");
        Sync();
        // The first Sync lets StartPage's posts run; the wait lets the list thread finish; the
        // second Sync handles anything that thread posted. Only then are the checks meaningful.
        ASSERT_TRUE(WaitFor([&] { return !page->TestThreadRunning(); }));
        Sync();
        EXPECT_FALSE(form->Videos()->FindByUrl("http://v.test/a.flv")) << count;
        EXPECT_EQ(page->PageUrl(), "http://site.test/bad.html");
        EXPECT_TRUE(OutprocCalls().empty());
    }
}

TEST_F(WebFormTest, TimerGivesUpThePageOnce)
{
    page->StartPage("http://site.test/slow.html", "", "", "");
    Sync();
    // A 20 ms interval makes the give-up fire within the wait.
    page->Timer1.SetInterval(20); // as a detection would; the count starts again
    ASSERT_TRUE(WaitFor([&] { return !OutprocCalls().empty(); }));
    ASSERT_TRUE(WaitFor([&] { return page->PageUrl() == "about:blank"; }));
    // Sleeping across several 20 ms intervals shows the give-up happens once and leaves the timer
    // off.
    std::this_thread::sleep_for(100ms); // several intervals: the timer stays off
    Sync();
    EXPECT_EQ(OutprocCalls(), (std::vector<OutprocCall>{{Handle(), "http://site.test/slow.html"}}));
    EXPECT_FALSE(page->Timer1.Enabled());
    // Giving up also resets the part index to -1.
    EXPECT_EQ(page->PartIndex(), -1);
}

// A detected video restarts the timer of a page still loading; a page that
// was stopped stays stopped, so it never reports itself as "about:blank".
TEST_F(WebFormTest, DetectedVideoRestartsOnlyARunningPagesTimer)
{
    struct Case {
        const char* name;
        bool stopFirst;
        bool timerOn;
    };
    const Case cases[] = {
        {"page loading", false, true},
        {"page stopped", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        page->StartPage("http://site.test/video.html", "", "", "");
        Sync();
        if (c.stopFirst) {
            page->StopPage();
            Sync();
        }
        // RestartTimer keeps the new interval in both cases. Only on a still-running page does it
        // enable the timer, which then gives the page up.
        page->RestartTimer(20); // as the main proxy does on a detection
        if (c.timerOn) {
            EXPECT_TRUE(WaitFor([] { return !OutprocCalls().empty(); })) << "the timer gives the page up";
            // The give-up posts its stop after telling the host, so a sync
            // made in between may run before the stop.
            EXPECT_TRUE(WaitFor([&] { return page->PageUrl() == "about:blank"; }));
        } else
            std::this_thread::sleep_for(100ms); // several intervals
        Sync();
        EXPECT_EQ(page->Timer1.Interval(), 20u);
        // One report when the timer was running, none for a stopped page.
        EXPECT_EQ(OutprocCalls().size(), c.timerOn ? 1u : 0u);
        EXPECT_FALSE(page->Timer1.Enabled());
        EXPECT_EQ(page->PageUrl(), "about:blank");
        // The next case counts callbacks from zero, so the record is emptied under its lock.
        std::lock_guard lock(outprocMutex);
        outprocCalls.clear();
    }
}

TEST_F(WebFormTest, AnOlderPagesThreadNeitherStopsNorDescribesTheNewerPage)
{
    page->StartPage("http://site.test/one.html", "", "", "");
    Sync();
    page->StartPage("http://site.test/two.html", "", "", "");
    Sync();
    // Link 0 belongs to one.html, which two.html has replaced. Its register, stop and done
    // requests are all ignored.
    const auto old = Link(0);
    EXPECT_FALSE(old->IsCurrent());
    old->RegisterVideo("http://v.test/late.flv", 0);
    old->StopPage();
    old->ReportPageDone();
    Sync();
    EXPECT_EQ(page->PageUrl(), "http://site.test/two.html");
    EXPECT_FALSE(form->Videos()->FindByUrl("http://v.test/late.flv"));
    EXPECT_TRUE(OutprocCalls().empty());

    const auto current = Link(1);
    // The current link reports its page once, then its stop blanks the page.
    current->ReportPageDone();
    current->StopPage();
    Sync();
    EXPECT_EQ(page->PageUrl(), "about:blank");
    EXPECT_EQ(OutprocCalls(), (std::vector<OutprocCall>{{Handle(), "http://site.test/two.html"}}));
}

TEST_F(WebFormTest, AStopAskedBeforeANewerPageLeavesItLoaded)
{
    page->StartPage("http://site.test/one.html", "", "", "");
    Sync();
    // The stop is queued before two.html starts, yet it does not end the newer page.
    page->StopPage();
    page->StartPage("http://site.test/two.html", "", "", "");
    Sync();
    EXPECT_EQ(page->PageUrl(), "http://site.test/two.html");
    EXPECT_TRUE(page->Running());
    EXPECT_TRUE(page->Timer1.Enabled());
}

TEST_F(WebFormTest, Ku6PagesCleanThePlayersCache)
{
    const std::string player = "http://" + DefaultSiteHosts().Of<Ku6Hosts>().player + "/podcast/swf/";
    // Four player files are cached up front, so the test can see which one the Ku6 page removes.
    for (const std::string name : {"Main.swf", "More.swf", "Panel.swf", "Roll.swf"})
        form->urlcache.Store(player + name, "swf");
    // The mixed-case host still triggers the cache clean, but it does not switch on duration mode.
    page->StartPage("http://v.KU6.com/show/1.html", "", "", "");
    Sync();
    EXPECT_FALSE(page->DurationMode()); // the exact letter case only
    EXPECT_FALSE(form->urlcache.Load(player + "Main.swf"));
    for (const std::string name : {"More.swf", "Panel.swf", "Roll.swf"})
        EXPECT_TRUE(form->urlcache.Load(player + name)) << name;
    page->StartPage("http://v.ku6.com/show/2.html", "", "", "");
    Sync();
    EXPECT_TRUE(page->DurationMode());
}

TEST_F(WebFormTest, ScriptMessagesAreNeverShown)
{
    std::intptr_t result = 7;
    // The call succeeds and leaves result at 7: no message is shown and no answer is written.
    EXPECT_EQ(page->FMIE.ShowMessage(nullptr, "alert", "page", 0, "", 0, &result), S_OK);
    EXPECT_EQ(result, 7);
}

TEST_F(WebFormTest, ShownOffScreenWhenTheMainProxyIsBound)
{
    // The same off-screen position BindMain uses. The window counts as visible there.
    page->ShowAt(-500, -500);
    EXPECT_EQ(page->Left(), -500);
    EXPECT_EQ(page->Top(), -500);
    EXPECT_TRUE(page->Visible());
}

} // namespace
} // namespace flickport

namespace flickport {
namespace {

TEST_F(WebFormTest, DetectionSeam)
{
    page->StartPage("http://v.ku6.com/show/3.html", "", "", "");
    Sync();
    EXPECT_TRUE(page->DurationMode());
    // Each call returns the next part index, counting up from 0.
    EXPECT_EQ(page->NextPartIndex(), 0);
    EXPECT_EQ(page->NextPartIndex(), 1);
    // The eight bytes come back as one 64-bit value, first byte highest. The second argument of 90
    // becomes DurationSec.
    page->SetDuration({0x40, 0x56, 0x80, 0, 0, 0, 0, 0}, 90);
    EXPECT_EQ(page->DurationSec(), 90);
    EXPECT_EQ(page->DurationRaw(), 0x4056800000000000u);
    // Both 16778 and -5 are refused, and DurationSec falls back to 0.
    page->SetDuration({}, 16778);
    EXPECT_EQ(page->DurationSec(), 0);
    page->SetDuration({}, -5);
    EXPECT_EQ(page->DurationSec(), 0);
    // 90 × 1000 + 30000 = 120000 ms, the interval the timer takes.
    page->RestartTimer(90 * 1000 + 30000);
    EXPECT_EQ(page->Timer1.Interval(), 120000u);
    page->StopPage();
    Sync();
    // Stopping the page resets the part index to -1.
    EXPECT_EQ(page->PartIndex(), -1);
    page->StartPage("http://v.ku6.com/show/4.html", "", "", "");
    Sync();
    // A new page resets the duration to 0 and the interval to kPageGiveUpMs.
    EXPECT_EQ(page->DurationSec(), 0);
    EXPECT_EQ(page->Timer1.Interval(), kPageGiveUpMs);
}

} // namespace
} // namespace flickport
