// A real browser engine set up with the PAC proxy's script address: it loads
// the script, sends a page's video request to the PAC proxy, receives the
// video streamed there and the host hears of it. Skipped where Chromium is
// not installed.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "fake/fake_download.h"

#include "detection/tests/support/video_proxy_fixture.h"

namespace flickport {
namespace {

using namespace std::chrono_literals;
using fakedl::Step;
using testing_support::HostRecorder;
using testing_support::OriginReplyText;

const std::filesystem::path kChromium = "/usr/bin/chromium";

// Runs argv with stdout captured and stderr into errorFile; the program is
// killed when it outlives the limit. What it printed, or nullopt when it did
// not end by itself with status 0.
std::optional<std::string> RunCapturing(const std::vector<std::string>& argv, const std::filesystem::path& errorFile,
                                        std::chrono::milliseconds limit) {
    // Everything the child needs is made before the fork: it may only make
    // async-signal-safe calls in a process with threads.
    std::vector<char*> args;
    for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const int err = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int out[2];
    if (err < 0 || ::pipe2(out, O_CLOEXEC) != 0) return std::nullopt;
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(err, 2);
        ::execv(args[0], args.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err);
    std::string output;
    bool ended = false;
    const auto until = std::chrono::steady_clock::now() + limit;
    while (!ended) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left <= 0ms) break;
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n > 0) output.append(buffer, static_cast<std::size_t>(n));
        ended = n == 0 || (n < 0 && errno != EINTR);
    }
    ::close(out[0]);
    if (pid > 0 && !ended) ::kill(pid, SIGKILL);
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return std::nullopt;
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return output;
}

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The page fetches the video while it loads, so the printed document shows
// what arrived.
const char* const kPage = R"(<!DOCTYPE html><html><body><script>
var x = new XMLHttpRequest();
x.open("GET", "/clip.flv", false);
x.send();
document.body.textContent = "video " + x.status + " [" + x.responseText + "]";
</script></body></html>)";

class PacBrowserTest : public testing_support::VideoProxyFixture {};

TEST_F(PacBrowserTest, ChromiumLoadsTheScriptAndFetchesTheVideoThroughThePacProxy) {
    if (!std::filesystem::exists(kChromium)) GTEST_SKIP() << kChromium << " is not installed";
    fakedl::Reset();
    const std::string port = fakes::freePortText();
    ASSERT_TRUE(form->BindTrue(port));

    const std::string video = "FLV-streamed-through-the-pac-proxy";
    const std::string page = "HTTP/1.1 200 OK\r\nContent-Type: text/html\r\nContent-Length: " +
                             std::to_string(std::string(kPage).size()) + "\r\n\r\n" + kPage;
    origin = fakes::FakeOrigin::http([&](const fakes::OriginRequest& r) {
        if (r.target() == "/clip.flv") return fakes::OriginReply{OriginReplyText("video/x-flv", video.size(), video)};
        if (r.target() == "/page.html") return fakes::OriginReply{page};
        return fakes::OriginReply{"HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n"};
    });
    fakedl::ScriptGetData({Step::Bytes(video)});

    // Names other than the origin's resolve to nothing, so no request of the
    // browser leaves this machine.
    const auto scratch = fakes::ScratchFolder("chromium");
    const std::vector<std::string> argv = {
        kChromium.string(), "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
        "--disable-background-networking", "--disable-component-update", "--disable-sync",
        "--user-data-dir=" + (scratch / "profile").string(),
        "--host-resolver-rules=MAP origin.test 127.0.0.1, MAP localhost 127.0.0.1, MAP * ~NOTFOUND, EXCLUDE 127.0.0.1",
        "--proxy-pac-url=http://127.0.0.1:" + port + "/application.pac", "--dump-dom",
        OriginAddress("/page.html")};
    const auto dom = RunCapturing(argv, scratch / "chromium.log", 120s);
    ASSERT_TRUE(dom) << "Chromium failed:\n" << ReadText(scratch / "chromium.log");

    EXPECT_NE(dom->find("video 200 [" + video + "]"), std::string::npos) << *dom;
    const auto calls = HostRecorder::Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].callback, "outprocT");
    EXPECT_EQ(calls[0].text, OriginAddress("/clip.flv"));
    EXPECT_EQ(calls[1].text, "ok");
    const auto heads = origin->heads();
    EXPECT_EQ(std::count_if(heads.begin(), heads.end(),
                            [](const std::string& h) { return h.starts_with("GET /clip.flv "); }),
              1)
        << "the video went through the PAC proxy once";
}

} // namespace
} // namespace flickport
