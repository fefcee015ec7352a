// The real downloader against a loopback origin.
#include "download.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>
#include <utility>

#include "testing/fake_origin.h"
#include "testing/reply_text.h"

namespace {

using flickport::fakes::FakeOrigin;
using flickport::fakes::OriginReply;
using flickport::fakes::OriginRequest;

// A loopback origin answering every request with answer(head), then closing.
std::unique_ptr<FakeOrigin> Origin(std::function<std::string(const std::string& head)> answer)
{
    // Drives the downloader's handle API against loopback origins that answer with raw response
    // text. Manager ties one handle's create and release to a scope. ReadAll polls GetData, where
    // a count of zero or more is bytes, -1 is nothing ready yet and -2 is the end. HeldOrigin
    // keeps its answer back until released, so a test can look at the waiting state or release the
    // handle mid-fetch. The tests cover body order and length, failures, redirects, header
    // forwarding, calls on wrong handles, and several managers running at once.
    return FakeOrigin::Http([answer = std::move(answer)](const OriginRequest& r) {
        // The handler sees only the request head text, so tests choose their answer by searching
        // the path inside it.
        return OriginReply{answer(r.head), true};
    });
}

std::string Ok(const std::string& body)
{
    return flickport::fakes::SizedReply(body, "video/x-flv", "200 OK", true);
}

// Reads until GetData reports the end; bounded by the test's own time.
std::string ReadAll(int32_t h, int32_t chunk = 1000)
{
    std::string out;
    std::vector<char> buf(static_cast<size_t>(chunk));
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
        // A zero count is appended as no bytes. Any negative value other than -2 is treated as
        // "not ready" and retried after 5 ms.
        const int32_t n = GetData(h, buf.data(), chunk);
        if (n >= 0)
            out.append(buf.data(), static_cast<size_t>(n));
        else if (n == -2)
            return out;
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Reached only when -2 never came within the 20 seconds.
    ADD_FAILURE() << "download did not end";
    return out;
}

struct Manager {
    int32_t h = 0;
    Manager() { EXPECT_EQ(CreateDownloadMgr(&h), 0); }
    // Runs on every exit from the test scope, so a failed assertion still releases the handle.
    ~Manager() { ReleaseDownloadMgr(&h); }
};

std::string Pattern(size_t n)
{
    std::string s(n, '\0');
    // Adding i / 251 shifts the byte sequence every 251 bytes, so a chunk placed at the wrong
    // offset changes the result. For example, byte 1 is 7 and byte 251 is (1757 + 1) mod 256 =
    // 222.
    for (size_t i = 0; i < n; ++i)
        s[i] = static_cast<char>(i * 7 + i / 251);
    return s;
}

// An origin that holds its answer until the test releases it.
struct HeldOrigin {
    std::promise<void> release;
    // A shared_future lets every call of the handler wait on the one promise, which hands out its
    // future only once.
    std::shared_future<void> released = release.get_future().share();
    bool done = false;
    std::unique_ptr<FakeOrigin> origin;

    explicit HeldOrigin(std::string body)
        : origin(Origin([this, body](const std::string&) {
              released.wait();
              return Ok(body);
          }))
    {}
    // The destructor body runs before the members are destroyed, so a handler still waiting is
    // released before origin is torn down.
    ~HeldOrigin() { Release(); }
    void Release()
    {
        // exchange makes set_value run once, even when both the test and the destructor call
        // Release.
        if (!std::exchange(done, true))
            release.set_value();
    }
};

} // namespace

TEST(Download, HandsOutTheBodyInOrderWithItsLength)
{
    // With 300000 bytes and 777-byte reads, 386 reads are full and the last one carries 78 bytes.
    const std::string body = Pattern(300000);
    const auto origin = Origin([&](const std::string&) { return Ok(body); });
    Manager m;
    ASSERT_EQ(AddURL(m.h, origin->Url("/v.flv").c_str()), 0);
    ASSERT_EQ(::Run(m.h), 0);
    EXPECT_EQ(ReadAll(m.h, 777), body);
    EXPECT_EQ(GetTotalLength(m.h), 300000);
    // Once the end has been reported, GetData keeps answering -2, even with no buffer.
    EXPECT_EQ(GetData(m.h, nullptr, 0), -2);
}

TEST(Download, AnswersMinusOneWhileNothingIsReady)
{
    HeldOrigin held("late");
    Manager m;
    AddURL(m.h, held.origin->Url("/slow").c_str());
    ::Run(m.h);
    char buf[16];
    // While the origin holds its answer, no byte and no length are known yet.
    EXPECT_EQ(GetData(m.h, buf, sizeof buf), -1);
    EXPECT_EQ(GetTotalLength(m.h), 0);
    // These checks expect 0 only for the state the download is in (downloading while held, idle
    // after the end) and nonzero for the other combinations tried, including the unknown state 99.
    EXPECT_EQ(GetStatusInfo(0, DLMGR_STATE_DOWNLOADING, 0), 0);
    EXPECT_NE(GetStatusInfo(0, DLMGR_STATE_IDLE, 0), 0);
    EXPECT_NE(GetStatusInfo(0, DLMGR_STATE_DOWNLOADING, 2), 0);
    held.Release();
    EXPECT_EQ(ReadAll(m.h), "late");
    EXPECT_EQ(GetStatusInfo(0, DLMGR_STATE_IDLE, 0), 0);
    EXPECT_NE(GetStatusInfo(0, 99, 0), 0);
}

TEST(Download, FailuresEndWithoutBytes)
{
    // Each case must end with -2 and no bytes: a 404 with a body, a redirect to a file address, a
    // file address itself, a refused port and text that is no address.
    const auto origin = Origin([](const std::string& head) -> std::string {
        if (head.find("/missing") != std::string::npos)
            return "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found";
        return "HTTP/1.1 302 Found\r\nLocation: file:///etc/passwd\r\nContent-Length: 0\r\n\r\n";
    });
    const std::string cases[] = {origin->Url("/missing"), origin->Url("/to-file"), "file:///etc/passwd",
                                 "http://127.0.0.1:1/refused", "not an address"};
    for (const auto& url : cases) {
        Manager m;
        AddURL(m.h, url.c_str());
        ::Run(m.h);
        EXPECT_EQ(ReadAll(m.h), "") << url;
    }
}

TEST(Download, FollowsRedirectsAndTakesTheFinalLength)
{
    const auto origin = Origin([&](const std::string& head) -> std::string {
        // A result of 0 means the request line itself starts with this text.
        if (head.find("GET /moved") == 0)
            return "HTTP/1.1 301 Moved\r\nLocation: /real\r\nContent-Length: 4\r\n\r\nmove";
        return Ok("real video");
    });
    Manager m;
    AddURL(m.h, origin->Url("/moved").c_str());
    ::Run(m.h);
    EXPECT_EQ(ReadAll(m.h), "real video");
    // 10 is the length of "real video". The 4 bytes of the 301 body do not count.
    EXPECT_EQ(GetTotalLength(m.h), 10);
}

TEST(Download, PassesTheBrowsersHeadersAndThePageOn)
{
    const auto origin = Origin([](const std::string&) { return Ok("x"); });
    const std::string request =
        "GET /v HTTP/1.1\r\nHost: elsewhere\r\nUser-Agent: Player/1\r\nRange: bytes=5-\r\nCookie: a=b\r\n\r\n";
    // Two runs, without and with SetIEDrag(m.h, -1). The origin records both heads in that order.
    for (const bool drag : {false, true}) {
        Manager m;
        if (drag)
            SetIEDrag(m.h, -1);
        AddWatchURL(m.h, "http://page.example/watch");
        SetIndex(m.h, 2);
        SetTaskParams(m.h, request.c_str(), "", "param", "extra");
        AddURL(m.h, origin->Url("/v").c_str());
        ::Run(m.h);
        ReadAll(m.h);
    }
    const auto seen = origin->Heads();
    ASSERT_EQ(seen.size(), 2u);
    for (const auto& head : seen) {
        EXPECT_NE(head.find("User-Agent: Player/1\r\n"), std::string::npos);
        EXPECT_NE(head.find("Cookie: a=b\r\n"), std::string::npos);
        EXPECT_NE(head.find("Referer: http://page.example/watch\r\n"), std::string::npos);
        // Host comes from the fetched address, never from the browser's line, which the next check
        // confirms.
        EXPECT_NE(head.find("Host: 127.0.0.1:" + std::to_string(origin->Port())), std::string::npos);
        EXPECT_EQ(head.find("elsewhere"), std::string::npos);
    }
    // Range travels only in the drag run.
    EXPECT_EQ(seen[0].find("Range:"), std::string::npos);
    EXPECT_NE(seen[1].find("Range: bytes=5-\r\n"), std::string::npos);
}

TEST(Download, WrongCallsAreRefused)
{
    int32_t unknown = 12345;
    // An unknown handle reads as already ended, and every other call refuses it.
    EXPECT_EQ(GetData(unknown, nullptr, 0), -2);
    EXPECT_EQ(GetTotalLength(unknown), 0);
    EXPECT_EQ(AddURL(unknown, "http://127.0.0.1/"), -1);
    EXPECT_EQ(::Run(unknown), -1);
    EXPECT_EQ(ReleaseDownloadMgr(&unknown), -1);
    // ReleaseDownloadMgr clears the caller's variable even when it refuses the handle.
    EXPECT_EQ(unknown, 0);
    EXPECT_EQ(CreateDownloadMgr(nullptr), -1);
    Manager m;
    // Run fails when no address was added.
    EXPECT_EQ(::Run(m.h), -1); // no address
    EXPECT_EQ(GetData(m.h, nullptr, 0), -2);
}

// Released while the fetch waits for a server that has not answered: the
// release wakes the fetch at once instead of leaving it to its time-outs.
TEST(Download, ReleaseStopsARunningFetch)
{
    HeldOrigin held("never read");
    int32_t h = 0;
    CreateDownloadMgr(&h);
    AddURL(h, held.origin->Url("/held").c_str());
    ::Run(h);
    ASSERT_TRUE(
        held.origin->WaitForRequests([](const auto& requests) { return !requests.empty(); }, std::chrono::seconds(10)));
    // The origin has the request by now. The extra 50 ms lets the fetch settle into waiting for
    // the answer.
    std::this_thread::sleep_for(std::chrono::milliseconds(50)); // into the wait for the answer
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(ReleaseDownloadMgr(&h), 0);
    const auto took = std::chrono::steady_clock::now() - started;
    // The one-second bound lies far below the fetch's own time-outs.
    EXPECT_LT(took, std::chrono::seconds(1)) << "the release waited for the fetch to end by itself";
    EXPECT_EQ(h, 0);
}

TEST(Download, ManyManagersAtOnce)
{
    // The origin echoes the path. For "GET /part3 HTTP/1.1" the text between offset 4 and the next
    // space is "/part3".
    const auto origin = Origin([](const std::string& head) { return Ok(head.substr(4, head.find(' ', 4) - 4)); });
    std::vector<std::thread> workers;
    std::vector<std::string> got(6);
    for (size_t i = 0; i < got.size(); ++i)
        workers.emplace_back([&, i] {
            Manager m;
            AddURL(m.h, origin->Url("/part" + std::to_string(i)).c_str());
            ::Run(m.h);
            got[i] = ReadAll(m.h, 3);
        });
    for (auto& w : workers)
        w.join();
    for (size_t i = 0; i < got.size(); ++i)
        EXPECT_EQ(got[i], "/part" + std::to_string(i));
}
