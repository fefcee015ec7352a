#pragma once
// The settings window with its real proxies on loopback and the host's
// callbacks recorded. Shared by the tests of the main and the PAC proxy,
// which script the download library through its fake, and by the tests
// through the real download library.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "exports/library_wiring.h"
#include "forms/proxy_form.h"
#include "proxy/error_page.h"
#include "proxy/proxy_services.h"
#include "testing/fake_dialers.h"
#include "testing/fake_origin.h"
#include "testing/fake_parts.h"
#include "testing/loopback_client.h"
#include "testing/reply_text.h"
#include "testing/test_threads.h"

namespace flickport::testing_support {

struct HostCall {
    std::string callback; // "outproc", "trueoutproc" or "outprocT"
    std::uint32_t thread = 0;
    std::string text;
    bool operator==(const HostCall&) const = default;
};

inline void PrintTo(const HostCall& c, std::ostream* os)
{
    *os << c.callback << "(" << c.text << ")";
}

// The host's procedures are plain functions, so what they hear is kept here.
class HostRecorder {
public:
    static void Reset()
    {
        std::lock_guard lock(mutex_);
        calls_.clear();
    }
    static std::vector<HostCall> Calls()
    {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    static void OutProc(void*, const char* url) { Add({"outproc", 0, url}); }
    static void TrueOutProc(void*, const char* url) { Add({"trueoutproc", 0, url}); }
    static void OutProcT(std::uint32_t thread, const char* url) { Add({"outprocT", thread, url}); }

private:
    static void Add(HostCall call)
    {
        std::lock_guard lock(mutex_);
        calls_.push_back(std::move(call));
    }
    static inline std::mutex mutex_;
    static inline std::vector<HostCall> calls_;
};

// An origin reply: status 200, an optional Content-Type and Content-Length,
// optionally chunked (the body then goes as one chunk).
inline std::string OriginReplyText(const std::string& contentType, std::optional<std::int64_t> length,
                                   const std::string& body, bool chunked = false)
{
    std::string head = "HTTP/1.1 200 OK\r\n";
    if (!contentType.empty())
        head += "Content-Type: " + contentType + "\r\n";
    if (length)
        head += "Content-Length: " + std::to_string(*length) + "\r\n";
    if (chunked) {
        std::ostringstream size;
        size << std::hex << body.size();
        return head + "Transfer-Encoding: chunked\r\n\r\n" + size.str() + "\r\n" + body + "\r\n0\r\n\r\n";
    }
    return head + "\r\n" + body;
}

// How an origin that honours Range answers: a request without one, or with
// one it cannot read, gets the whole video with 200; "bytes=first-[last]"
// gets 206 with that part, cut at `cap` bytes when given, and a total of
// "*" when totalKnown is false.
struct RangedOrigin {
    std::string contentType;
    std::string video;
    std::optional<std::size_t> cap;
    bool totalKnown = true;

    std::string Reply(const fakes::OriginRequest& r) const
    {
        const std::string range = r.Header("Range");
        std::size_t first = 0;
        std::size_t last = 0;
        char dash = 0;
        std::istringstream in(range.starts_with("bytes=") ? range.substr(6) : std::string());
        if (!(in >> first >> dash) || dash != '-' || first >= video.size())
            return OriginReplyText(contentType, video.size(), video);
        if (!(in >> last) || last >= video.size())
            last = video.size() - 1;
        if (cap && last - first + 1 > *cap)
            last = first + *cap - 1;
        const std::string part = video.substr(first, last - first + 1);
        return "HTTP/1.1 206 Partial Content\r\nContent-Type: " + contentType + "\r\nContent-Range: bytes " +
               std::to_string(first) + "-" + std::to_string(last) + "/" +
               (totalKnown ? std::to_string(video.size()) : std::string("*")) +
               "\r\nContent-Length: " + std::to_string(part.size()) + "\r\n\r\n" + part;
    }
};

// A reply the video test reads the first bytes of and finds no video, to a
// request the origin must hear once: a one-time link answers a second GET
// with 403, and a POST runs again.
struct ProbedReplyCase {
    const char* name;
    const char* method;
    std::string body; // the request's; empty: none, and no Content-Length
    std::string reply;
};

inline const std::string kOnlyOnce = "HTTP/1.1 403 Forbidden\r\nContent-Length: 4\r\n\r\nonce";

inline std::vector<ProbedReplyCase> ProbedReplyCases()
{
    const auto octets = [](std::size_t size) {
        std::string body = "PK\x03\x04";
        body.resize(size, 'z');
        return OriginReplyText("application/octet-stream", std::int64_t(size), body);
    };
    return {
        {"a one-time link read by the 3-byte test", "GET", "", octets(300)},
        {"a one-time link read by the 512-byte test", "GET", "", octets(200000)},
        {"a page under a video type", "GET", "", OriginReplyText("video/x-flv", 900, "<html>" + std::string(894, 'h'))},
        {"a POST without a body", "POST", "", octets(900)},
        {"a POST with a body", "POST", "hello", octets(900)},
        {"a reply after a 100 and a 103", "GET", "",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\nLink: </s.css>\r\n\r\n" + octets(900)},
    };
}

// Sends request text to the proxy on port from the given local address and
// reads until the proxy closes.
inline std::string ProxyExchange(const std::string& port, const std::string& request, const char* from = "127.0.0.1")
{
    auto client = fakes::ClientFrom(from, static_cast<std::uint16_t>(std::stoi(port)));
    if (!client.IsOpen())
        return "<refused>";
    client.SendAll(request);
    return fakes::ReadUntilClose(client);
}

class VideoProxyFixture : public ::testing::Test {
protected:
    VideoProxyFixture() : frame(ScratchFolder("video-proxy"))
    {
        HostRecorder::Reset();
        auto parts = frame.Parts();
        parts.shutdownWait = std::chrono::milliseconds(3000);
        parts.makeListener = [](ProxyKind kind, std::shared_ptr<Tpyxinfo> info) -> std::unique_ptr<ProxyListener> {
            ProxyEnvironment env = LibraryProxyEnvironment(info);
            env.dialer = std::make_shared<fakes::HostMapDialer>(fakes::HostMapDialer{{"origin.test", "127.0.0.1"}});
            return MakeLibraryListener(kind, std::move(info), env);
        };
        form = TproxyForm::Create(std::move(parts));
        form->SetOutProc(&HostRecorder::OutProc);
        form->SetTrueOutProc(&HostRecorder::TrueOutProc);
        form->SetOutProcT(&HostRecorder::OutProcT);
    }
    ~VideoProxyFixture() override
    {
        form->Destroy();
        std::filesystem::remove_all(frame.folder);
    }

    // Serves every request with the reply that reply() gives at that moment.
    void ServeOrigin(std::string reply, bool close = false)
    {
        originReply = std::move(reply);
        origin = fakes::FakeOrigin::Http([this, close](const fakes::OriginRequest&) {
            return fakes::OriginReply{originReply, close};
        });
    }
    // The first request gets `first`, every later one `second` (nothing and a
    // close when it is empty).
    void ServeTwoReplies(std::string first, std::string second)
    {
        origin = fakes::FakeOrigin::Http([first = std::move(first), second = std::move(second),
                                          count = std::make_shared<std::atomic<int>>(0)](const fakes::OriginRequest&) {
            if ((*count)++ == 0)
                return fakes::OriginReply{first};
            return fakes::OriginReply{second, second.empty()};
        });
    }
    // Each probed reply reaches the client of the proxy on `port` whole, from
    // the one request the origin hears; an HTTP/1.1 client keeps its
    // connection for the next request.
    void ExpectProbedRepliesRelayedOnce(const std::string& port)
    {
        for (const auto& c : ProbedReplyCases()) {
            SCOPED_TRACE(c.name);
            HostRecorder::Reset();
            ServeTwoReplies(c.reply, kOnlyOnce);
            const std::string length =
                c.body.empty() ? "" : "Content-Length: " + std::to_string(c.body.size()) + "\r\n";
            const std::string request =
                std::string(c.method) + " " + OriginAddress("/file.bin") + " HTTP/1.0\r\n" + length + "\r\n" + c.body;
            // An HTTP/1.0 client hears no interim answer.
            const std::string final = c.reply.substr(c.reply.rfind("HTTP/1.1 200"));
            EXPECT_EQ(Exchange(port, request), fakes::ClosingReply(final));
            const auto requests = origin->Requests();
            ASSERT_EQ(requests.size(), 1u);
            EXPECT_EQ(requests[0].body, c.body);
            EXPECT_TRUE(HostRecorder::Calls().empty());
        }
    }
    // A probed reply leaves a kept connection ready for the next request.
    void ExpectKeptConnectionAfterProbe(const std::string& port)
    {
        const std::string page = OriginReplyText("video/x-flv", 900, "<html>" + std::string(894, 'h'));
        ServeOrigin(page);
        auto client = fakes::ClientFrom("127.0.0.1", static_cast<std::uint16_t>(std::stoi(port)));
        const std::string request = "GET " + OriginAddress("/page.flv") +
                                    " HTTP/1.1\r\nHost: origin.test\r\nProxy-Connection: keep-alive\r\n\r\n";
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(client.SendAll(request));
            EXPECT_EQ(client.ReceiveExact(page.size()).value_or("<failed>"), page) << "round " << round;
        }
        EXPECT_EQ(origin->Requests().size(), 2u);
    }
    void ServeRangedOrigin(RangedOrigin ranged)
    {
        origin = fakes::FakeOrigin::Http([ranged = std::move(ranged)](const fakes::OriginRequest& r) {
            return fakes::OriginReply{ranged.Reply(r)};
        });
    }
    std::string OriginAddress(const std::string& path) const
    {
        return "http://origin.test:" + origin->PortText() + path;
    }

    static std::string Exchange(const std::string& port, const std::string& request, const char* from = "127.0.0.1")
    {
        return ProxyExchange(port, request, from);
    }

    FakeFrame frame;
    std::shared_ptr<TproxyForm> form;
    std::string originReply;
    std::unique_ptr<fakes::FakeOrigin> origin;
};

} // namespace flickport::testing_support
