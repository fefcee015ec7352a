// The PAC proxy in front of a fake origin: its script, and videos streamed
// through tasks of the (scripted) download library with the host told.
#include <curl/curl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

#include "fake/fake_download.h"

#include "base/thread_group.h"
#include "detection/stream_head.h"
#include "pac/pac_script.h"
#include "support/video_proxy_fixture.h"

namespace flickport {
namespace {

using fakedl::Step;
using testing_support::HostCall;
using testing_support::HostRecorder;
using testing_support::OriginReplyText;

// Each test resets the scripted download library and binds the PAC proxy on a free port.
class PacProxyVideoTest : public testing_support::VideoProxyFixture {
protected:
    void SetUp() override
    {
        fakedl::Reset();
        port = fakes::FreePortText();
        ASSERT_TRUE(form->BindTrue(port));
    }
    std::string Get(const std::string& path)
    {
        return Exchange(port, "GET " + OriginAddress(path) + " HTTP/1.1\r\nHost: origin.test\r\n\r\n");
    }

    std::string port;
};

TEST_F(PacProxyVideoTest, ServesItsScriptToThisMachineOnly)
{
    EXPECT_EQ(Exchange(port, "GET /application.pac HTTP/1.1\r\n\r\n"), *PacScriptReply(port));
    EXPECT_EQ(Exchange(port, "POST http://127.0.0.1:" + port + "/x/application.pac?y HTTP/1.0\r\n\r\n"),
              *PacScriptReply(port));
    EXPECT_EQ(Exchange(port, "GET /application.pac HTTP/1.1\r\n\r\n", "127.0.0.2"), "");
}

// libcurl passes size times count bytes. Returning that count says all were taken; any other value
// ends the transfer with an error.
size_t AppendTo(char* data, size_t size, size_t count, void* out)
{
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// libcurl as browsers behave: a reply without a status line is refused.
TEST_F(PacProxyVideoTest, StrictHttpClientLoadsTheScript)
{
    CURL* curl = curl_easy_init();
    ASSERT_NE(curl, nullptr);
    const std::string url = "http://127.0.0.1:" + port + "/application.pac";
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // No proxy for any host, so proxy settings in the environment cannot send the request
    // elsewhere.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, "*");
    // A stalled server fails the test after 20 seconds instead of hanging it.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, 20L);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &AppendTo);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    const CURLcode result = curl_easy_perform(curl);
    long status = 0;
    char* type = nullptr;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_getinfo(curl, CURLINFO_CONTENT_TYPE, &type);
    // The content type points into memory owned by the handle, so it is copied before
    // curl_easy_cleanup frees it.
    const std::string contentType = type ? type : "";
    curl_easy_cleanup(curl);

    // Checked only after cleanup, so the handle is freed even when the transfer failed.
    ASSERT_EQ(result, CURLE_OK) << curl_easy_strerror(result);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(contentType, "application/x-ns-proxy-autoconfig");
    EXPECT_EQ(body, *PacScript(port)) << "the script's bytes as they are";
}

TEST_F(PacProxyVideoTest, VideoWithoutLengthIsStreamedAndReported)
{
    // The flag is set for this reply without a length, whose body ends with the connection.
    ServeOrigin(OriginReplyText("video/x-flv", std::nullopt, "FLV" + std::string(600, 'v')), true);
    fakedl::ScriptGetData({Step::Bytes("abc"), Step::Code(-1), Step::Bytes("def"), Step::Code(-2)});

    // Only the task's bytes reach the client, under the head for an unknown length; the waiting
    // code between them adds nothing.
    EXPECT_EQ(Get("/clip.flv"), PacStreamHead(-1) + "abcdef");
    const auto calls = HostRecorder::Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, OriginAddress("/clip.flv"));
    EXPECT_EQ(calls[1].text, "ok");
    EXPECT_EQ(calls[0].thread, calls[1].thread) << "one worker reports both";
    // Reports come from a worker thread, not from the thread running the test.
    EXPECT_NE(calls[0].thread, CurrentThreadId());
    EXPECT_EQ(fakedl::LiveManagers(), 0);

    const auto names = fakedl::CallNames();
    // The first six calls in order; this assumes at least six were made.
    const std::vector<std::string> start(names.begin(), names.begin() + 6);
    EXPECT_EQ(start, (std::vector<std::string>{"CreateDownloadMgr", "SetIEDrag", "SetTaskParams", "AddURL", "Run",
                                               "GetData"}));
    // Call 2 is SetTaskParams: the origin's request head as received, the response head, and an
    // empty third value.
    const auto params = fakedl::Calls()[2].args;
    EXPECT_EQ(params.at(1), origin->Requests().at(0).head);
    EXPECT_EQ(params.at(2), "HTTP/1.1 200 OK\r\nContent-Type: video/x-flv\r\n");
    EXPECT_EQ(params.at(3), "");
    EXPECT_EQ(fakedl::Calls()[3].args.at(1), OriginAddress("/clip.flv"));
    // Call 1 is SetIEDrag, given -1 here.
    EXPECT_EQ(fakedl::Calls()[1].args.at(1), "-1");
}

TEST_F(PacProxyVideoTest, ConcurrentVideosPairEachAddressWithItsOk)
{
    ServeOrigin(OriginReplyText("video/x-flv", 2000, "FLV" + std::string(1997, 'v')));
    // Six waiting codes shared by both tasks keep both streams open at once.
    std::vector<Step> steps(6, Step::Code(-1));
    fakedl::ScriptGetData(steps); // then -2 for both tasks
    std::jthread first([&] { Get("/one.flv"); });
    std::jthread second([&] { Get("/two.flv"); });
    first.join();
    second.join();

    const auto calls = HostRecorder::Calls();
    ASSERT_EQ(calls.size(), 4u);
    // Each address must be followed, later in the list, by an ok from the same thread.
    for (const char* path : {"/one.flv", "/two.flv"}) {
        const auto address =
            std::find_if(calls.begin(), calls.end(), [&](const HostCall& c) { return c.text == OriginAddress(path); });
        ASSERT_NE(address, calls.end()) << path;
        const auto ok = std::find_if(address, calls.end(),
                                     [&](const HostCall& c) { return c.text == "ok" && c.thread == address->thread; });
        EXPECT_NE(ok, calls.end()) << "the same worker ends " << path << " with ok";
    }
    // The first address and the other address come from different workers.
    EXPECT_NE(calls[0].thread, std::find_if(calls.begin(), calls.end(), [&](const HostCall& c) {
                                   return c.text != "ok" && c.text != calls[0].text;
                               })->thread);
}

TEST_F(PacProxyVideoTest, VideoWithLengthNamesIt)
{
    // An octet-stream of zero bytes counts as a video. -4 ends its stream, and the head names the
    // origin's 2000.
    ServeOrigin(OriginReplyText("application/octet-stream", 2000, std::string(2000, '\0')));
    fakedl::ScriptGetData({Step::Bytes("abc"), Step::Code(-4)});
    EXPECT_EQ(Get("/clip.mp4"), PacStreamHead(2000) + "abc");
}

// A 206 from byte 0 to a request from byte 0 to the end is streamed as a 200
// of the whole video: the head names the whole length (none when the range
// does not say it) and the task asks without the range. A bounded part, or
// one further on, passes unchanged.
TEST_F(PacProxyVideoTest, PartialContentFromTheFirstByteIsStreamedWhole)
{
    struct Case {
        const char* name;
        const char* range;
        std::optional<std::size_t> cap;
        bool totalKnown;
        std::optional<std::string> head; // nullopt: relayed unchanged
    };
    // Unlike the main proxy, a range whose total is not named is still taken here, under the head
    // for an unknown length. A part cut to 500 bytes still names 2000.
    const Case cases[] = {
        {"whole video in one part", "bytes=0-", std::nullopt, true, PacStreamHead(2000)},
        {"first part only", "bytes=0-", 500, true, PacStreamHead(2000)},
        {"total not named", "bytes=0-", 500, false, PacStreamHead(-1)},
        {"bounded part from the first byte", "bytes=0-99", std::nullopt, true, std::nullopt},
        {"bounded part beyond the probe", "bytes=0-1499", std::nullopt, true, std::nullopt},
        {"later part", "bytes=100-", std::nullopt, true, std::nullopt},
    };
    const std::string video = "FLV" + std::string(1997, 'v');
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostRecorder::Reset();
        fakedl::Reset();
        // Every taken case streams "abc" and then ends with -2.
        fakedl::ScriptGetData({Step::Bytes("abc"), Step::Code(-2)});
        const testing_support::RangedOrigin ranged{"video/x-flv", video, c.cap, c.totalKnown};
        ServeRangedOrigin(ranged);
        const std::string answer =
            Exchange(port, "GET " + OriginAddress("/r.flv") + " HTTP/1.1\r\nHost: origin.test\r\nRange: " + c.range +
                               "\r\nIf-Range: \"v1\"\r\nAccept: */*\r\n\r\n");
        ASSERT_FALSE(origin->Requests().empty());
        if (!c.head) {
            EXPECT_EQ(answer, fakes::ClosingReply(ranged.Reply(origin->Requests().front())));
            EXPECT_TRUE(HostRecorder::Calls().empty());
            continue;
        }
        EXPECT_EQ(answer, *c.head + "abc");
        const auto calls = HostRecorder::Calls();
        ASSERT_EQ(calls.size(), 2u);
        EXPECT_EQ(calls[0].text, OriginAddress("/r.flv"));
        EXPECT_EQ(calls[1].text, "ok");
        // Call 2 is SetTaskParams. The task's request drops Range and If-Range, keeps Host and
        // Accept, and adds Connection: close.
        const auto params = fakedl::Calls().at(2).args;
        EXPECT_EQ(params.at(1), "GET /r.flv HTTP/1.1\r\nHost: origin.test\r\nAccept: */*\r\n"
                                "Connection: close\r\n\r\n")
            << "the task fetches the whole video";
    }
}

TEST_F(PacProxyVideoTest, TaskThatFailsToStartReportsOnlyTheAddress)
{
    ServeOrigin(OriginReplyText("video/x-flv", 2000, "FLV" + std::string(1997, 'v')));
    fakedl::RaiseIn("Run");
    // When Run throws, the client gets nothing and the host hears only the address, without an ok.
    // The thread is taken from the recorded call itself, so only the callback and text are
    // checked.
    EXPECT_EQ(Get("/clip.flv"), "");
    EXPECT_EQ(HostRecorder::Calls(),
              (std::vector<HostCall>{{"outprocT", HostRecorder::Calls().at(0).thread, OriginAddress("/clip.flv")}}));
}

TEST_F(PacProxyVideoTest, ResponsesThatAreNoVideoAreRelayed)
{
    struct Case {
        const char* name;
        std::string reply;
    };
    // By the rows, 3 bytes is too short, and chunked replies and other first bytes are not taken.
    // text/css is not taken either, even with an FLV start.
    const Case cases[] = {
        {"length 3", OriginReplyText("video/x-flv", 3, "FLV")},
        {"chunked", OriginReplyText("video/x-flv", std::nullopt, "FLV" + std::string(600, 'v'), true)},
        {"other first bytes", OriginReplyText("video/x-flv", 900, "<html>" + std::string(894, 'h'))},
        {"not a video type", OriginReplyText("text/css", 900, "FLV" + std::string(897, 'h'))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HostRecorder::Reset();
        ServeOrigin(c.reply);
        EXPECT_EQ(Exchange(port, "GET " + OriginAddress("/c.flv") + " HTTP/1.0\r\n\r\n"), fakes::ClosingReply(c.reply));
        // Probing does not fetch again: the origin sees one request per case.
        EXPECT_EQ(origin->Requests().size(), 1u);
        EXPECT_TRUE(HostRecorder::Calls().empty());
    }
}

TEST_F(PacProxyVideoTest, FailedSignatureRelaysTheOneReplyWhole)
{
    // The same shared checks as for the main proxy, run through this port.
    ExpectProbedRepliesRelayedOnce(port);
    ExpectKeptConnectionAfterProbe(port);
}

} // namespace
} // namespace flickport
