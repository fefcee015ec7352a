// A real browser engine set up with the PAC proxy's script address: it loads
// the script, sends a page's video request to the PAC proxy, receives the
// video streamed there and the host hears of it. Skipped where Chromium is
// not installed.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "fake/fake_download.h"

#include "support/video_proxy_fixture.h"
#include "testing/child_program.h"

namespace flickport {
namespace {

using namespace std::chrono_literals;
using fakedl::Step;
using testing_support::HostRecorder;
using testing_support::OriginReplyText;

const std::filesystem::path kChromium = "/usr/bin/chromium";

// The page fetches the video while it loads, so the printed document shows
// what arrived.
const char* const kPage = R"(<!DOCTYPE html><html><body><script>
var x = new XMLHttpRequest();
x.open("GET", "/clip.flv", false);
x.send();
document.body.textContent = "video " + x.status + " [" + x.responseText + "]";
</script></body></html>)";

class PacBrowserTest : public testing_support::VideoProxyFixture {};

TEST_F(PacBrowserTest, ChromiumLoadsTheScriptAndFetchesTheVideoThroughThePacProxy)
{
    if (!std::filesystem::exists(kChromium))
        GTEST_SKIP() << kChromium << " is not installed";
    fakedl::Reset();
    const std::string port = fakes::FreePortText();
    ASSERT_TRUE(form->BindTrue(port));

    // The browser can only see the task's bytes through the PAC proxy.
    const std::string video = "FLV-as-the-origin-serves-it";
    const std::string streamed = "FLV-from-the-download-task!";
    ASSERT_EQ(video.size(), streamed.size());
    const std::string page =
        "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " + std::to_string(std::string(kPage).size()) +
        "\r\n\r\n" + kPage;
    origin = fakes::FakeOrigin::Http([&](const fakes::OriginRequest& r) {
        if (r.Target() == "/clip.flv")
            return fakes::OriginReply{OriginReplyText("video/x-flv", video.size(), video)};
        if (r.Target() == "/page.html")
            return fakes::OriginReply{page};
        return fakes::OriginReply{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"};
    });
    fakedl::ScriptGetData({Step::Bytes(streamed)});

    // Names other than the origin's resolve to nothing, so no request of the
    // browser leaves this machine.
    const auto scratch = fakes::ScratchFolder("chromium");
    const std::vector<std::string> argv = {
        kChromium.string(),
        "--headless",
        "--no-sandbox",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
        "--user-data-dir=" + (scratch / "profile").string(),
        "--host-resolver-rules=MAP origin.test 127.0.0.1, MAP localhost 127.0.0.1, MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
        "--proxy-pac-url=http://127.0.0.1:" + port + "/application.pac",
        "--dump-dom",
        OriginAddress("/page.html")};
    const auto run = fakes::RunProgram(argv, scratch / "chromium.log", 120s);
    ASSERT_EQ(run.exitStatus, 0) << fakes::ReadWholeFile(scratch / "chromium.log");

    EXPECT_NE(run.output.find("video 200 [" + streamed + "]"), std::string::npos) << run.output;
    const auto calls = HostRecorder::Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].callback, "outprocT");
    EXPECT_EQ(calls[0].text, OriginAddress("/clip.flv"));
    EXPECT_EQ(calls[1].text, "ok");
}

} // namespace
} // namespace flickport
