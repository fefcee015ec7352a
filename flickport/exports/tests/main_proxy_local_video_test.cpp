// The main proxy serving local video addresses from download tasks of the
// (scripted) download library.
#include <gtest/gtest.h>

#include "fake/fake_download.h"

#include "core/register_url.h"
#include "detection/stream_head.h"
#include "support/video_proxy_fixture.h"

namespace flickport {
namespace {

using fakedl::Step;

// Each test resets the scripted download library, binds the main proxy and gives the page four
// fields. The first and third come back in the task's AddWatchURL and SetTaskParams calls.
class MainProxyLocalVideoTest : public testing_support::VideoProxyFixture {
protected:
    void SetUp() override
    {
        fakedl::Reset();
        port = fakes::FreePortText();
        ASSERT_TRUE(form->BindMain(port));
        frame.page->SetFields({"http://site.test/page", "cGFyYW0=", "extra", ""});
    }

    // Registers a video and gives its identifier.
    std::string Register(std::int32_t contentlength, const std::string& videourl = "http://site.test/v.flv")
    {
        // The last argument, 3, is the index the task later receives through SetIndex.
        RegisterUrl(*form, "GET /v.flv HTTP/1.1\r\n\r\n", "HTTP/1.1 200 OK\r\n", videourl, contentlength, 3);
        return form->Videos()->current()->id;
    }
    std::string GetLocal(const std::string& id, const std::string& tail = "")
    {
        // A local address is this proxy's own port with morvaflvid= and the identifier, plus any
        // tail.
        return Exchange(port, "GET http://127.0.0.1:" + port + "/morvaflvid=" + id + tail + " HTTP/1.1\r\n\r\n");
    }

    std::string port;
};

struct ServingCase {
    const char* name;
    std::int32_t contentlength;
    std::int32_t totalLength;
    std::vector<Step> steps;
    std::string expectedHeadLength; // the Content-Length line or ""
    std::string expectedBody;
};

TEST_F(MainProxyLocalVideoTest, StreamsTheTaskData)
{
    // By the rows, -1 and -3 only wait, while -2 and -5 end the stream, and nothing scripted after
    // the end is sent. The head names the registered length when it is nonzero, else the task's
    // total, else no length at all.
    const ServingCase cases[] = {
        {"registered length; waits through -1 and -3; -2 ends",
         5000,
         7000,
         {Step::Bytes("abc"), Step::Code(-1), Step::Code(-3), Step::Bytes("def"), Step::Code(-2)},
         "Content-Length: 5000\r\n",
         "abcdef"},
        {"task's total length; -5 ends",
         0,
         7000,
         {Step::Bytes("abc"), Step::Code(-5), Step::Bytes("late")},
         "Content-Length: 7000\r\n",
         "abc"},
        {"no length known", 0, 0, {Step::Bytes("xyz"), Step::Code(-2)}, "", "xyz"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fakedl::Reset();
        fakedl::SetTotalLength(c.totalLength);
        fakedl::ScriptGetData(c.steps);
        // Each case registers under its own video address, built from its name.
        const std::string answer = GetLocal(Register(c.contentlength, std::string("http://site.test/") + c.name));
        const std::string head = MainStreamHead(c.contentlength, c.totalLength);
        EXPECT_EQ(answer, head + c.expectedBody);
        EXPECT_EQ(answer.find("Content-Length") != std::string::npos, !c.expectedHeadLength.empty());
        // The manager is released after each stream, whether -2 or -5 ended it.
        EXPECT_EQ(fakedl::LiveManagers(), 0) << "the task is released";
    }
}

TEST_F(MainProxyLocalVideoTest, TaskGetsTheItemAndTheTail)
{
    fakedl::ScriptGetData({Step::Code(-2)});
    const std::string id = Register(5000);
    GetLocal(id, "&start=120&morvastart=1");
    const auto calls = fakedl::Calls();
    // The arguments of the first call with that name, or none when it was never made.
    const auto named = [&](const std::string& name) {
        for (const auto& call : calls)
            if (call.name == name)
                return call.args;
        return std::vector<std::string>{};
    };
    EXPECT_TRUE(named("SetIEDrag").empty()) << "no drag option for local addresses";
    EXPECT_EQ(named("AddWatchURL").at(1), "http://site.test/page");
    EXPECT_EQ(named("SetIndex").at(1), "3");
    EXPECT_EQ(named("SetTaskParams").at(1), "GET /v.flv HTTP/1.1\r\n\r\n");
    EXPECT_EQ(named("SetTaskParams").at(4), "extra");
    // The tail after the identifier is appended to the registered video address.
    EXPECT_EQ(named("AddURL").at(1), "http://site.test/v.flv&start=120&morvastart=1");
    const auto names = fakedl::CallNames();
    ASSERT_FALSE(names.empty());
    EXPECT_EQ(names.front(), "CreateDownloadMgr");
    EXPECT_EQ(names.back(), "ReleaseDownloadMgr");
}

TEST_F(MainProxyLocalVideoTest, ClientActivityEndsTheStream)
{
    std::vector<Step> steps{Step::Bytes("abc")};
    // After "abc" come 199 waiting codes, so the task alone would keep the stream open.
    steps.resize(200, Step::Code(-1));
    fakedl::ScriptGetData(steps);
    const std::string id = Register(5000);

    auto client = fakes::ClientFrom("127.0.0.1", static_cast<std::uint16_t>(std::stoi(port)));
    client.SendAll("GET http://127.0.0.1:" + port + "/morvaflvid=" + id + " HTTP/1.1\r\n\r\n");
    const std::string expected = MainStreamHead(5000, 0) + "abc";
    std::string received;
    char buffer[4096];
    // Reads until the head and data have arrived; a receive that yields nothing fails the test.
    while (received.size() < expected.size()) {
        const auto n = client.ReceiveSome(buffer);
        ASSERT_TRUE(n);
        received.append(buffer, *n);
    }
    EXPECT_EQ(received, expected);
    // Any byte from the client ends the stream: the proxy closes with nothing more and releases
    // the task.
    client.SendAll("x");
    EXPECT_EQ(fakes::ReadUntilClose(client), "");
    EXPECT_EQ(fakedl::LiveManagers(), 0);
}

TEST_F(MainProxyLocalVideoTest, TaskThatFailsToStartGivesNoAnswer)
{
    fakedl::RaiseIn("Run");
    // A task whose Run throws leaves the client with no bytes at all, and its manager is still
    // released.
    EXPECT_EQ(GetLocal(Register(5000)), "");
    EXPECT_EQ(fakedl::LiveManagers(), 0);
}

TEST_F(MainProxyLocalVideoTest, UnknownIdentifierIsProxied)
{
    // A free port that nothing listens on, so forwarding the request there ends in 502.
    const std::string closedPort = fakes::FreePortText();
    const std::string answer =
        Exchange(port, "GET http://127.0.0.1:" + closedPort + "/morvaflvid=12345 HTTP/1.0\r\n\r\n");
    EXPECT_TRUE(answer.starts_with("HTTP/1.0 502\r\n")) << answer;
    // An unknown identifier never reaches the download library.
    EXPECT_TRUE(fakedl::Calls().empty());

    // A cleared list no longer knows an address handed out before.
    const std::string id = Register(5000);
    form->ClearUrls();
    const std::string again =
        Exchange(port, "GET http://127.0.0.1:" + closedPort + "/morvaflvid=" + id + " HTTP/1.0\r\n\r\n");
    EXPECT_TRUE(again.starts_with("HTTP/1.0 502\r\n")) << again;
}

} // namespace
} // namespace flickport
