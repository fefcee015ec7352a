/*
 * Tests RegisterUrl, which records a detected video address in the form's video list and announces
 * it to the host through the out and true-out procedures. A fake frame supplies the page fields
 * and a settable clock, frame.now. Each test registers addresses, then checks the stored item, the
 * recorded callbacks and how often the page was stopped. Both callbacks append to one
 * mutex-guarded global list that Calls() drains, so each check sees only the calls since the last
 * drain. Parameterised cases pin down when a repeat announces the page, including a clock that
 * wraps past 32 bits.
 */
#include "core/register_url.h"

#include <gtest/gtest.h>

#include <latch>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "core/local_video_address.h"
#include "testing/fake_parts.h"

namespace flickport {
namespace {

using testing_support::FakeFrame;

// One recorded callback: which procedure ran, the handle it received and the url.
struct Call {
    std::string which;
    void* handle;
    std::string url;
    bool operator==(const Call&) const = default;
};

std::mutex g_mutex;
std::vector<Call> g_urlCalls;
// Makes OutProc throw after it records, to show that RegisterUrl carries on past a failing host
// callback.
bool g_throw = false;

void Record(std::string which, void* handle, const char* url)
{
    std::lock_guard lock(g_mutex);
    g_urlCalls.push_back({std::move(which), handle, url});
}

void FLICKPORT_STDCALL OutProc(void* handle, const char* url)
{
    Record("out", handle, url);
    if (g_throw)
        throw std::runtime_error("host");
}

void FLICKPORT_STDCALL TrueOutProc(void* handle, const char* url)
{
    Record("true", handle, url);
}

class RegisterUrlTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_urlCalls.clear();
        g_throw = false;
        // Page url, param, extra, and the suffix that the local address ends with.
        frame.page->SetFields({"http://site/page", "PARAM", "EXTRA", "&morvastart=9"});
        form = TproxyForm::Create(frame.Parts());
        form->SetOutProc(OutProc);
        form->SetTrueOutProc(TrueOutProc);
        // Every callback is expected to receive this handle of the fake page.
        handle = HostHandle(frame.page.get());
    }
    void TearDown() override { form->Destroy(); }

    // Fixed heads and a length of 1234 let the stored item be compared field by field.
    bool Register(const std::string& url, std::int32_t index = 0)
    {
        return RegisterUrl(*form, "GET / HTTP/1.1\r\n", "HTTP/1.1 200 OK\r\n", url, 1234, index);
    }
    std::vector<Call> Calls()
    {
        std::lock_guard lock(g_mutex);
        // exchange empties the list as it returns it, so the next Calls() starts fresh.
        return std::exchange(g_urlCalls, {});
    }

    FakeFrame frame{testing_support::ScratchFolder("register")};
    std::shared_ptr<TproxyForm> form;
    void* handle = nullptr;
};

TEST_F(RegisterUrlTest, FirstRegistrationFillsTheItemAndAnnouncesLocalThenRealAddress)
{
    *frame.now = 777;
    ASSERT_TRUE(Register("http://v.site/a.flv", 3));
    const auto item = form->Videos()->FindByUrl("http://v.site/a.flv");
    ASSERT_TRUE(item);
    EXPECT_EQ(item->flag, "1");
    // The id is the tick at registration followed by ItemAddressText of the item, here "777" and
    // then that text.
    EXPECT_EQ(item->id, "777" + ItemAddressText(item.get()));
    // With no port set the local address uses 3128, then the id and the page's suffix.
    EXPECT_EQ(item->localurl, "http://127.0.0.1:3128/morvaflvid=" + item->id + "&morvastart=9");
    EXPECT_EQ(item->pageurl, "http://site/page");
    EXPECT_EQ(item->param, "PARAM");
    EXPECT_EQ(item->extra, "EXTRA");
    EXPECT_EQ(item->request, "GET / HTTP/1.1\r\n");
    EXPECT_EQ(item->responsehead, "HTTP/1.1 200 OK\r\n");
    EXPECT_EQ(item->contentlength, 1234);
    EXPECT_EQ(item->index, 3);
    EXPECT_EQ(item->lasttick, 777u);
    EXPECT_EQ(form->Videos()->FindById(item->id), item);
    // The local address is announced before the real one.
    EXPECT_EQ(Calls(), (std::vector<Call>{{"out", handle, item->localurl}, {"true", handle, "http://v.site/a.flv"}}));
}

TEST_F(RegisterUrlTest, LocalAddressUsesTheCurrentMainPort)
{
    form->Info()->port.Set("8123");
    Register("http://v.site/a.flv");
    EXPECT_TRUE(form->Videos()->current()->localurl.starts_with("http://127.0.0.1:8123/morvaflvid="));
}

// Clock values of two registrations of the same url; announcesPage says whether the second should
// report the page address and stop the page.
struct RepeatCase {
    std::uint32_t first;
    std::uint32_t second;
    bool announcesPage;
};

void PrintTo(const RepeatCase& c, std::ostream* os)
{
    *os << c.first << " then " << c.second;
}

class RegisterUrlRepeatTest : public RegisterUrlTest, public testing::WithParamInterface<RepeatCase> {};

TEST_P(RegisterUrlRepeatTest, RepeatAnnouncesThePageOnlyAfterMoreThan2000Ms)
{
    const auto& c = GetParam();
    *frame.now = c.first;
    Register("http://v.site/a.flv");
    Calls();
    *frame.now = c.second;
    EXPECT_TRUE(Register("http://v.site/a.flv"));
    const auto item = form->Videos()->FindByUrl("http://v.site/a.flv");
    // lasttick moves to the second tick whether or not the page is announced.
    EXPECT_EQ(item->lasttick, c.second);
    EXPECT_EQ(form->Videos()->Count(), 1u);
    if (c.announcesPage) {
        EXPECT_EQ(Calls(), (std::vector<Call>{{"out", handle, "http://site/page"}}));
        EXPECT_EQ(frame.page->stops, 1);
    } else {
        EXPECT_TRUE(Calls().empty());
        EXPECT_EQ(frame.page->stops, 0);
    }
}

// A repeat must come more than 2000 later: 1000 to 3000 is exactly 2000 and stays quiet, 3001
// announces. With unsigned 32-bit wrap, 0xFFFFFF00 to 0x6D0 is 256 + 1744 = 2000 and stays quiet,
// while 0x6D1 gives 2001 and announces.
INSTANTIATE_TEST_SUITE_P(Ticks, RegisterUrlRepeatTest,
                         testing::Values(RepeatCase{1000, 1000, false}, RepeatCase{1000, 3000, false},
                                         RepeatCase{1000, 3001, true}, RepeatCase{0xFFFFFF00u, 0x000006D0u, false},
                                         RepeatCase{0xFFFFFF00u, 0x000006D1u, true}));

// The announced repeat at 5000 moved lasttick to 5000, so 6999 is only 1999 later and does
// nothing; the single stop is from the earlier repeat.
TEST_F(RegisterUrlTest, RegistrationShortlyAfterAnAnnouncedRepeatDoesNothing)
{
    *frame.now = 1000;
    Register("http://v.site/a.flv");
    *frame.now = 5000;
    Register("http://v.site/a.flv");
    Calls();
    *frame.now = 6999;
    Register("http://v.site/a.flv");
    EXPECT_TRUE(Calls().empty());
    EXPECT_EQ(frame.page->stops, 1);
}

// With no out procedure, the first registration and every repeat go to the true-out procedure, and
// lasttick keeps its first value of 1000.
TEST_F(RegisterUrlTest, WithoutOutprocEveryRepeatGoesToTrueoutproc)
{
    form->SetOutProc(nullptr);
    Register("http://v.site/a.flv");
    *frame.now += 1;
    Register("http://v.site/a.flv");
    *frame.now += 5000;
    Register("http://v.site/a.flv");
    EXPECT_EQ(Calls(), (std::vector<Call>{{"true", handle, "http://v.site/a.flv"},
                                          {"true", handle, "http://v.site/a.flv"},
                                          {"true", handle, "http://v.site/a.flv"}}));
    EXPECT_EQ(form->Videos()->current()->lasttick, 1000u) << "lasttick moves only with outproc";
    EXPECT_EQ(frame.page->stops, 0);
}

// Only http addresses on img.ku6.cn are refused; another host or the https scheme is accepted.
TEST_F(RegisterUrlTest, ImagesOfTheKu6ImageHostAreRefused)
{
    EXPECT_FALSE(Register("http://img.ku6.cn/a.jpg"));
    EXPECT_EQ(form->Videos()->Count(), 0u);
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(Register("http://v.ku6.cn/a.flv"));
    EXPECT_TRUE(Register("https://img.ku6.cn/a.flv"));
    EXPECT_EQ(form->Videos()->Count(), 2u);
}

TEST_F(RegisterUrlTest, AThrowingOutprocDoesNotStopTheLaterSteps)
{
    g_throw = true;
    Register("http://v.site/a.flv");
    *frame.now += 3000;
    Register("http://v.site/a.flv");
    const auto calls = Calls();
    // Calls are out with the local address (throws), true, then out with the page address on the
    // repeat (throws); true still following the throw, and the stop still happening, shows that
    // later steps run.
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].which, "true");
    EXPECT_EQ(frame.page->stops, 1);
}

TEST_F(RegisterUrlTest, StoredFieldsOfAKnownItemAreNeverUpdated)
{
    Register("http://v.site/a.flv", 1);
    frame.page->SetFields({"http://other/page", "P2", "E2", ""});
    *frame.now += 3000;
    // Every argument and page field differs from the first registration, yet the item keeps its
    // first values.
    RegisterUrl(*form, "other", "other", "http://v.site/a.flv", 9, 7);
    const auto item = form->Videos()->current();
    EXPECT_EQ(item->index, 1);
    EXPECT_EQ(item->pageurl, "http://site/page");
    EXPECT_EQ(item->contentlength, 1234);
}

TEST_F(RegisterUrlTest, ManyWorkersReportingOneAddressAtOnceRegisterItOnce)
{
    constexpr int kWorkers = 16;
    for (int round = 0; round < 20; ++round) {
        const std::string url = "http://v.site/" + std::to_string(round) + ".flv";
        // The latch releases all 16 workers together; the jthreads join when the inner block ends,
        // before the checks.
        std::latch start(kWorkers);
        {
            std::vector<std::jthread> workers;
            for (int w = 0; w < kWorkers; ++w)
                workers.emplace_back([&] {
                    start.arrive_and_wait();
                    Register(url);
                });
        }
        const auto item = form->Videos()->FindByUrl(url);
        ASSERT_TRUE(item);
        // However the workers race, each round must give exactly one out and one true call.
        ASSERT_EQ(Calls(), (std::vector<Call>{{"out", handle, item->localurl}, {"true", handle, url}}))
            << "round " << round;
    }
    EXPECT_EQ(form->Videos()->Count(), 20u);
}

TEST(RegisterUrlWithoutPage, RegistersWithEmptyPageFields)
{
    FakeFrame frame(testing_support::ScratchFolder("register"));
    // Parts(false) builds the frame without a page, so the page fields are stored empty.
    auto form = TproxyForm::Create(frame.Parts(false));
    EXPECT_TRUE(RegisterUrl(*form, "", "", "http://v.site/a.flv", 0, 0));
    EXPECT_EQ(form->Videos()->current()->pageurl, "");
    form->Destroy();
}

} // namespace
} // namespace flickport
