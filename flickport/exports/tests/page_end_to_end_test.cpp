// A page handed to the library's real settings window, fetched by its hidden
// browser through the running main proxy from a loopback origin.
#include <gtest/gtest.h>

#include <cstdlib>
#include <thread>

#include "exports/library_wiring.h"
#include "forms/frame_parts.h"
#include "forms/proxy_form.h"
#include "sockets/tcp_listener.h"
#include "testing/fake_parts.h"
#include "testing/page_proxy.h"
#include "web/web_form.h"

namespace flickport {
namespace {

using namespace std::chrono_literals;
using testing_support::PageProxy;
using testing_support::ScratchFolder;

// Outproc runs on whichever thread the form calls it from while the test thread polls Called(), so
// both take this mutex.
std::mutex calledMutex;
std::vector<std::string> called;

// Records each address the form reports through its out procedure and ignores the handle.
void FLICKPORT_STDCALL Outproc(void*, const char* url)
{
    std::lock_guard lock(calledMutex);
    called.emplace_back(url);
}

// Returns a copy taken under the lock, so the caller can read it while more calls arrive.
std::vector<std::string> Called()
{
    std::lock_guard lock(calledMutex);
    return called;
}

// Binds a loopback listener to an ephemeral port and reads its number; the listener closes on
// return, leaving the port unbound for BindMain.
std::string FreePort()
{
    TcpListener probe;
    probe.BindEphemeral("127.0.0.1");
    return std::to_string(probe.LocalPort());
}

TEST(PageEndToEnd, PageFramesAndMediaComeThroughTheMainProxy)
{
    const auto scratch = ScratchFolder("e2e");
    ::setenv("FLICKPORT_REGISTRY_FILE", (scratch / "registry").c_str(), 1);
    ::setenv("FLICKPORT_CACHE_DIR", (scratch / "cache").c_str(), 1);
    PageProxy origin;
    const std::string base = "http://" + origin.Address();
    // The second frame's path holds alimama and must never be requested, while both swf files must
    // be: one is embedded in the page and one sits inside the first frame.
    origin.Serve(base + "/watch.html", R"(<iframe src="/frame.html"></iframe><iframe src="/alimama/ad.html"></iframe>
        <embed src="/player.swf">)");
    origin.Serve(base + "/frame.html", R"(<object data="/skin.swf"></object>)");
    origin.Serve(base + "/player.swf", "FWS", "application/x-shockwave-flash");
    origin.Serve(base + "/skin.swf", "FWS", "application/x-shockwave-flash");

    auto form = TproxyForm::Create(LibraryParts());
    form->SetOutProc(&Outproc);
    const std::string port = FreePort();
    ASSERT_TRUE(form->BindMain(port));
    // The browser reads this setting at every fetch.
    ASSERT_TRUE(form->internet.HttpProxy());
    EXPECT_EQ(form->internet.HttpProxy()->port, port);
    void* handle = form->OpenPage(base + "/watch.html", "", "", "");
    ASSERT_NE(handle, nullptr);
    auto page = std::dynamic_pointer_cast<TwebForm>(form->Page());
    ASSERT_TRUE(page);

    // The skin.swf request shows that the nested frame was followed too.
    EXPECT_TRUE(origin.WaitRequested(base + "/skin.swf"));
    EXPECT_TRUE(origin.WaitRequested(base + "/player.swf"));
    ASSERT_TRUE(page->FMIE.WaitIdle(10s));
    const auto asked = origin.Requested();
    EXPECT_EQ(std::count(asked.begin(), asked.end(), base + "/alimama/ad.html"), 0);
    EXPECT_EQ(asked.front(), base + "/watch.html");

    // A 20 timer makes the page give up soon, and the form then reports the page address through
    // Outproc; the loop polls for up to 10 s in 5 ms steps.
    page->RestartTimer(20); // give up soon
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (Called().empty() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(5ms);
    // Exactly one call is expected, carrying the page address and neither swf.
    EXPECT_EQ(Called(), (std::vector<std::string>{base + "/watch.html"}));
    form->Destroy();
    std::filesystem::remove_all(scratch);
}

} // namespace
} // namespace flickport
