// A real browser engine set up with the PAC proxy's script address: it loads
// the script, sends a page's video request to the PAC proxy, receives the
// video streamed there and the host hears of it. Skipped where Chromium is
// not installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fake/fake_download.h"

#include "support/video_proxy_fixture.h"
#include "testing/child_program.h"
#include "testing/test_tools.h"

namespace flickport {
namespace {

using namespace std::chrono_literals;
using fakedl::Step;
using testing_support::HostRecorder;
using testing_support::OriginReplyText;

// The page fetches the video while it loads, so the printed document shows
// what arrived.
const char* const kPage = R"(<!DOCTYPE html><html><body><script>
var x = new XMLHttpRequest();
x.open("GET", "/clip.flv", false);
x.send();
document.body.textContent = "video " + x.status + " [" + x.responseText + "]";
</script></body></html>)";

// A media element holds the page's load until its first frame arrived (or
// it failed), and the document is printed after the load.
const char* const kVideoPage = R"html(<!DOCTYPE html><html><body><video preload="auto" muted src="/clip.mp4"
onloadeddata="document.body.setAttribute('data-seen', 'frame ' + this.videoWidth + 'x' + this.videoHeight)"
onerror="document.body.setAttribute('data-seen', 'error ' + this.error.code)"></video></body></html>)html";

std::string PageReply(const char* page)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(std::string(page).size()) +
           "\r\n\r\n" + page;
}

// Two tiny VP9 videos of one second, told apart by their frame size.
std::string TestVideo(const char* name)
{
    const char* source = std::getenv("FLICKPORT_SOURCE_DIR");
    return fakes::ReadWholeFile(std::filesystem::path(source ? source : "") / "pac" / "tests" / "data" / name);
}

class PacBrowserTest : public testing_support::VideoProxyFixture {
protected:
    void SetUp() override
    {
        const auto found = fakes::FindTestTool("chromium");
        if (!found)
            GTEST_SKIP() << "chromium is not installed";
        chromium = *found;
        fakedl::Reset();
        port = fakes::FreePortText();
        ASSERT_TRUE(form->BindTrue(port));
    }

    // Serves page at "/page.html", answers other paths with route (404 when
    // it gives nothing).
    void ServeSite(const char* page, std::function<std::optional<std::string>(const fakes::OriginRequest&)> route)
    {
        origin = fakes::FakeOrigin::Http([reply = PageReply(page), route](const fakes::OriginRequest& r) {
            if (r.Target() == "/page.html")
                return fakes::OriginReply{reply};
            if (auto answer = route(r))
                return fakes::OriginReply{*answer};
            return fakes::OriginReply{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"};
        });
    }

    // The document as Chromium printed it once the page had loaded.
    std::string BrowsePage()
    {
        // Names other than the origin's resolve to nothing, so no request of
        // the browser leaves this machine.
        const auto scratch = fakes::ScratchFolder("chromium");
        const std::vector<std::string> argv = {
            chromium.string(),
            "--headless",
            "--no-sandbox",
            "--disable-gpu",
            "--disable-quic",
            "--no-first-run",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--user-data-dir=" + (scratch / "profile").string(),
            "--host-resolver-rules=MAP origin.test 127.0.0.1, MAP localhost 127.0.0.1, MAP * ~NOTFOUND, EXCLUDE "
            "127.0.0.1",
            "--proxy-pac-url=http://127.0.0.1:" + port + "/application.pac",
            "--dump-dom",
            OriginAddress("/page.html")};
        // Its home and base folders too, so that nothing it writes (crash
        // reports among them) lands in the user's own.
        const std::vector<std::string> environment = {
            "HOME=" + (scratch / "home").string(), "XDG_CONFIG_HOME=" + (scratch / "config").string(),
            "XDG_CACHE_HOME=" + (scratch / "cache").string(), "XDG_DATA_HOME=" + (scratch / "data").string()};
        const auto run = fakes::RunProgram(argv, scratch / "chromium.log", 120s, environment);
        EXPECT_EQ(run.exitStatus, 0) << fakes::ReadWholeFile(scratch / "chromium.log");
        return run.output;
    }

    // The host heard the video's address and then "ok", from one worker.
    void ExpectAddressThenOk(const std::string& path) const
    {
        const auto calls = HostRecorder::Calls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].callback, "outprocT");
        EXPECT_EQ(calls[0].text, OriginAddress(path));
        EXPECT_EQ(calls[1].text, "ok");
        EXPECT_EQ(calls[0].thread, calls[1].thread);
    }

    std::filesystem::path chromium;
    std::string port;
};

TEST_F(PacBrowserTest, ChromiumLoadsTheScriptAndFetchesTheVideoThroughThePacProxy)
{
    // The browser can only see the task's bytes through the PAC proxy.
    const std::string video = "FLV-as-the-origin-serves-it";
    const std::string streamed = "FLV-from-the-download-task!";
    ASSERT_EQ(video.size(), streamed.size());
    ServeSite(kPage, [&](const fakes::OriginRequest& r) -> std::optional<std::string> {
        if (r.Target() == "/clip.flv")
            return OriginReplyText("video/x-flv", video.size(), video);
        return std::nullopt;
    });
    fakedl::ScriptGetData({Step::Bytes(streamed)});

    const std::string page = BrowsePage();
    EXPECT_NE(page.find("video 200 [" + streamed + "]"), std::string::npos) << page;
    ExpectAddressThenOk("/clip.flv");
}

// A video element asks with "Range: bytes=0-" and the origin honours it
// with 206: the PAC proxy still takes it for the video and streams the
// task's video as a 200, which the element decodes.
TEST_F(PacBrowserTest, ChromiumVideoElementGetsItsRangedVideoThroughThePacProxy)
{
    const std::string served = TestVideo("red-32x24.mp4");
    const std::string streamed = TestVideo("blue-48x32.mp4");
    ASSERT_FALSE(served.empty());
    ASSERT_FALSE(streamed.empty());
    // A type the video test knows; "video/mp4" is not among them.
    const testing_support::RangedOrigin ranged{"application/octet-stream", served, std::nullopt, true};
    ServeSite(kVideoPage, [&](const fakes::OriginRequest& r) -> std::optional<std::string> {
        if (r.Target() == "/clip.mp4")
            return ranged.Reply(r);
        return std::nullopt;
    });
    fakedl::ScriptGetData({Step::Bytes(streamed)});

    const std::string page = BrowsePage();
    EXPECT_NE(page.find("data-seen=\"frame 48x32\""), std::string::npos) << "the task's video, decoded\n" << page;
    ExpectAddressThenOk("/clip.mp4");
    const auto requests = origin->Requests();
    const auto asked = std::find_if(requests.begin(), requests.end(),
                                    [](const fakes::OriginRequest& r) { return r.Target() == "/clip.mp4"; });
    ASSERT_NE(asked, requests.end());
    EXPECT_EQ(asked->Header("Range"), "bytes=0-");
}

} // namespace
} // namespace flickport
