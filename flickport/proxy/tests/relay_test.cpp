/*
 * Runs the three proxies (main, PAC and LAN) end to end over real loopback sockets. A client
 * socket sends requests, fake origins answer them, and a host-map dialer sends origin.test and
 * other.test to 127.0.0.1. Each test compares the bytes the client and the origin actually see.
 * ProxyTest turns its public fields into the proxy environment, so a test sets timeouts, LAN
 * limits and the branch factory before Start or Make. Start gives every proxy port a fresh free
 * port, binds the chosen proxy and starts its accept loop. The tests cover request rewriting,
 * keep-alive and upstream reuse, body framing, refusals and 502 pages, interim answers, tunnels,
 * client admission, the LAN limits, branch hooks and stopping the workers.
 */
#include <gtest/gtest.h>

#include <poll.h>
#include <sys/socket.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <future>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>
#include <tuple>

#include "proxy/error_page.h"
#include "proxy/head_lines.h"
#include "proxy/proxy_services.h"
#include "testing/fake_dialers.h"
#include "testing/fake_origin.h"
#include "testing/loopback_client.h"
#include "testing/reply_text.h"
#include "testing/test_threads.h"
#include "testing/unanswered_port.h"

namespace flickport {
namespace {

using namespace std::chrono_literals;
using namespace std::string_literals;
using fakes::ClosingReply;
using fakes::FakeOrigin;
using fakes::OriginReply;
using fakes::OriginRequest;

// Reply framed by a length: the relay knows where it ends, so the connection may be kept.
const std::string kSized = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello";
// A chunked reply with a chunk extension and a trailer line, which must both pass through
// unchanged.
const std::string kChunked =
    "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5;x=1\r\nhello\r\n0\r\nTrailer: t\r\n\r\n";
// No length and no coding, so this body ends only when the origin closes.
const std::string kUnsized = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\n\r\nhello";
// Framed by a length, yet it announces a close, so the client connection cannot be kept after it.
const std::string kAnnouncesClose = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello";

// Every request to this origin gets the same reply. With close set, the origin closes its
// connection after each reply.
std::unique_ptr<FakeOrigin> OriginAnswering(std::string reply, bool close = false)
{
    return FakeOrigin::Http([reply, close](const OriginRequest&) { return OriginReply{reply, close}; });
}

class ProxyTest : public ::testing::Test {
protected:
    // Env reads the fields at call time, so a change made after a listener is built does not reach
    // that listener.
    ProxyEnvironment Env()
    {
        ProxyEnvironment e;
        e.spawn = threads_.Spawner();
        // The token is read under the mutex on each call, so a SetGuid between requests is seen by
        // workers already running.
        e.guid = [this] {
            std::lock_guard lock(guidMutex_);
            return guid_;
        };
        e.dialer = dialer_;
        e.lanMayReachLoopback = lanMayReachLoopback;
        e.timeout = timeout;
        e.lanMaxConnections = lanMaxConnections;
        e.lanHeadDeadline = lanHeadDeadline;
        return e;
    }

    // The proxies as these tests run them: the local ones on loopback, the
    // main one with the test's branch, the LAN one for other machines.
    ProxyDescription Describe(ProxyKind kind) const
    {
        // Main and PAC bind loopback and admit only 127.0.0.1. LAN binds all addresses and wants
        // the token from other machines. Only main gets the test's branch factory.
        switch (kind) {
        case ProxyKind::Main:
            return {"127.0.0.1", &Tpyxinfo::port, ClientRule::localOnly, mainBranch};
        case ProxyKind::Pac:
            return {"127.0.0.1", &Tpyxinfo::porttrue, ClientRule::localOnly, {}};
        case ProxyKind::Lan:
            return {"0.0.0.0", &Tpyxinfo::porttrue2, ClientRule::remoteWithToken, {}};
        }
        // Not reached for the three kinds; the switch covers every enumerator.
        return {};
    }

    std::unique_ptr<ServiceListener> Make(ProxyKind kind) { return MakeProxyListener(Describe(kind), info, Env()); }

    // The main proxy with its workers in `workers`, for a test that stops them.
    std::unique_ptr<ServiceListener> StartMainWith(fakes::TestThreads& workers)
    {
        // Sets only the main port and uses `workers` to spawn, so the test can stop exactly this
        // proxy's worker threads.
        auto e = Env();
        e.spawn = workers.Spawner();
        info->port.Set(fakes::FreePortText());
        auto proxy = MakeProxyListener(Describe(ProxyKind::Main), info, e);
        EXPECT_TRUE(proxy->Bind());
        proxy->Resume();
        return proxy;
    }

    std::unique_ptr<ServiceListener> Start(ProxyKind kind)
    {
        // All three port texts get fresh free ports on every Start. A listener bound earlier keeps
        // the socket it already bound, so several proxies run side by side in one test.
        for (SharedText* port : {&info->port, &info->porttrue, &info->porttrue2})
            port->Set(fakes::FreePortText());
        auto listener = Make(kind);
        EXPECT_TRUE(listener->Bind());
        listener->Resume();
        // Running means the accept thread exists, which Resume starts only after a successful
        // Bind.
        EXPECT_TRUE(listener->Running());
        return listener;
    }

    void SetGuid(std::string g)
    {
        std::lock_guard lock(guidMutex_);
        guid_ = std::move(g);
    }

    static TcpSocket ConnectTo(const ServiceListener& proxy, const char* from = "127.0.0.1")
    {
        return fakes::ClientFrom(from, proxy.LocalPort());
    }

    // origin.test is resolved by the dialer's map, and the origin's own port keeps fake origins
    // apart.
    static std::string OriginUrl(const FakeOrigin& origin, const std::string& path = "/path")
    {
        return "http://origin.test:" + origin.PortText() + path;
    }

    // "<failed>" never equals an expected reply, so a short read fails the comparison instead of
    // throwing.
    static std::string Receive(TcpSocket& s, std::size_t n) { return s.ReceiveExact(n).value_or("<failed>"); }

    // A request to an origin answering kSized, carrying the LAN token.
    static bool Served(ServiceListener& proxy, const char* from, const FakeOrigin& origin)
    {
        // An HTTP/1.0 request with no Proxy-Connection, so a served request always gets the
        // closing form of kSized.
        auto client = ConnectTo(proxy, from);
        client.SendAll("GET " + OriginUrl(origin) + " HTTP/1.0\r\nUser-Agent: tok\r\n\r\n");
        return fakes::ReadUntilClose(client) == ClosingReply(kSized);
    }

    // Served, tried for a while: a proxy gives a place back just after the
    // connection that held it closed.
    static bool ServedSoon(ServiceListener& proxy, const char* from, const FakeOrigin& origin)
    {
        // At most 100 tries 20 ms apart, about two seconds, for a freed place to be given back.
        for (int attempt = 0; attempt < 100; ++attempt) {
            if (Served(proxy, from, origin))
                return true;
            std::this_thread::sleep_for(20ms);
        }
        return false;
    }

    // Public fields a test changes before Start: the settings shared with the proxies, the main
    // proxy's branch and the environment knobs.
    std::shared_ptr<Tpyxinfo> info = std::make_shared<Tpyxinfo>();
    BranchFactory mainBranch;
    bool lanMayReachLoopback = true;
    Millis timeout = kDefaultSocketTimeout;
    std::size_t lanMaxConnections = kLanMaxConnections;
    Millis lanHeadDeadline = kLanHeadDeadline;

private:
    fakes::TestThreads threads_;
    // Only these two names dial. Any other host name, such as nowhere.test, fails and produces the
    // bad-address page.
    std::shared_ptr<fakes::HostMapDialer> dialer_ = std::make_shared<fakes::HostMapDialer>(
        fakes::HostMapDialer{{"origin.test", "127.0.0.1"}, {"other.test", "127.0.0.1"}});
    std::mutex guidMutex_;
    std::string guid_;
};

TEST_F(ProxyTest, UpstreamGetsOriginFormWithoutProxyLines)
{
    // The request line has two blanks before the protocol, yet the origin gets a single-blank
    // origin-form line.
    auto origin = OriginAnswering(kSized);
    auto proxy = Start(ProxyKind::Main);
    auto client = ConnectTo(*proxy);
    // Proxy-Connection and Proxy-Authorization must not reach the origin. The client's own
    // Connection line passes, and because keep-alive was asked, the proxy adds a Connection:
    // keep-alive of its own after it.
    ASSERT_TRUE(client.SendAll("GET " + OriginUrl(*origin, "/path?q=1") +
                               "  HTTP/1.1\r\nHost: origin.test\r\nProxy-Connection: keep-alive\r\n"
                               "Proxy-Authorization: Basic eA==\r\nUser-Agent: t\r\nConnection: keep-alive\r\n\r\n"));
    EXPECT_EQ(Receive(client, kSized.size()), kSized);
    const auto requests = origin->Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].head, "GET /path?q=1 HTTP/1.1\r\nHost: origin.test\r\nUser-Agent: t\r\n"
                                "Connection: keep-alive\r\nConnection: keep-alive\r\n\r\n");
}

TEST_F(ProxyTest, WithoutProxyConnectionTheUpstreamIsToldToClose)
{
    auto origin = OriginAnswering(kSized);
    auto proxy = Start(ProxyKind::Main);
    auto client = ConnectTo(*proxy);
    // No Proxy-Connection line: the client connection will close after the reply, so the proxy
    // tells the origin to close too.
    ASSERT_TRUE(client.SendAll("GET " + OriginUrl(*origin) + " HTTP/1.0\r\nHost: h\r\n\r\n"));
    EXPECT_EQ(fakes::ReadUntilClose(client), ClosingReply(kSized));
    ASSERT_EQ(origin->Requests().size(), 1u);
    EXPECT_EQ(origin->Requests()[0].head, "GET /path HTTP/1.0\r\nHost: h\r\nConnection: close\r\n\r\n");
}

TEST_F(ProxyTest, UnreachableHostGetsTheBadAddressPage)
{
    auto proxy = Start(ProxyKind::Main);
    auto client = ConnectTo(*proxy);
    // nowhere.test is outside the dialer's map. The page names the host and port exactly as
    // requested, even though the client asked for keep-alive.
    ASSERT_TRUE(client.SendAll("GET http://nowhere.test:81/x HTTP/1.1\r\nProxy-Connection: keep-alive\r\n\r\n"));
    EXPECT_EQ(fakes::ReadUntilClose(client), BadAddressReply("nowhere.test", "81"));

    // A port just found free, with nothing listening, so the connect to origin.test is refused.
    const auto closedPort = fakes::FreePortText();
    auto again = ConnectTo(*proxy);
    ASSERT_TRUE(again.SendAll("GET http://origin.test:" + closedPort + "/ HTTP/1.0\r\n\r\n"));
    EXPECT_EQ(fakes::ReadUntilClose(again), BadAddressReply("origin.test", closedPort));
}

struct KeepAliveCase {
    const char* protocol;
    bool proxyConnection;
    const std::string* reply;
    bool closesAfter;
    bool kept;
};

TEST_F(ProxyTest, KeepAliveMatrix)
{
    // A row is kept only for HTTP/1.1 with Proxy-Connection and a reply of known end. closesAfter
    // makes the origin close after replies that end with the close or announce it.
    const KeepAliveCase cases[] = {
        {"HTTP/1.1", true, &kSized, false, true},    {"HTTP/1.1", true, &kChunked, false, true},
        {"HTTP/1.1", true, &kUnsized, true, false},  {"HTTP/1.1", true, &kAnnouncesClose, true, false},
        {"HTTP/1.1", false, &kSized, false, false},  {"HTTP/1.1", false, &kChunked, false, false},
        {"HTTP/1.0", true, &kSized, false, false},   {"HTTP/1.0", true, &kChunked, false, false},
        {"HTTP/1.0", false, &kUnsized, true, false},
    };
    auto proxy = Start(ProxyKind::Main);
    for (const auto& c : cases) {
        // substr(17, 20) skips the 17-byte "HTTP/1.1 200 OK\r\n" so the trace shows the first
        // header of the reply.
        SCOPED_TRACE(testing::Message() << c.protocol << " proxy-connection=" << c.proxyConnection
                                        << " reply=" << c.reply->substr(17, 20));
        auto origin = OriginAnswering(*c.reply, c.closesAfter);
        auto client = ConnectTo(*proxy);
        const std::string request = "GET " + OriginUrl(*origin) + " " + c.protocol + "\r\nHost: origin.test\r\n" +
                                    (c.proxyConnection ? "Proxy-Connection: Keep-Alive\r\n" : "") + "\r\n";
        ASSERT_TRUE(client.SendAll(request));
        // An unkept reply reaches the client rewritten by ClosingReply, with the added close line.
        const std::string sent = c.kept ? *c.reply : ClosingReply(*c.reply);
        EXPECT_EQ(Receive(client, sent.size()), sent) << "a head the proxy closes after says so";
        if (c.kept) {
            ASSERT_TRUE(client.SendAll(request));
            EXPECT_EQ(Receive(client, c.reply->size()), *c.reply);
            EXPECT_EQ(origin->Requests().size(), 2u);
        } else {
            // After the closing reply, the proxy closes the client connection with nothing more to
            // send.
            EXPECT_TRUE(fakes::ClosedWithoutData(client));
        }
        EXPECT_EQ(origin->Connections(), 1);
    }
}

TEST_F(ProxyTest, UpstreamIsReusedOnlyForTheSameHostAndPort)
{
    auto a = OriginAnswering(kSized);
    auto b = OriginAnswering(kSized);
    auto proxy = Start(ProxyKind::Main);
    auto client = ConnectTo(*proxy);
    const auto ask = [&](const std::string& url) {
        ASSERT_TRUE(client.SendAll("GET " + url + " HTTP/1.1\r\nProxy-Connection: keep-alive\r\n\r\n"));
        EXPECT_EQ(Receive(client, kSized.size()), kSized);
    };
    // Two requests to one host and port share one upstream connection.
    ask(OriginUrl(*a));
    ask(OriginUrl(*a, "/second"));
    EXPECT_EQ(a->Connections(), 1);
    ask(OriginUrl(*b));
    EXPECT_EQ(b->Connections(), 1) << "same host, other port: a connection of its own";
    // Same address and port but another host name: the reuse key includes the name, so a new
    // connection is opened to a.
    ask("http://other.test:" + a->PortText() + "/");
    EXPECT_EQ(a->Connections(), 2) << "other host name: a new connection";
    EXPECT_EQ(b->Requests().size(), 1u);
    EXPECT_EQ(a->Requests().size(), 3u);
}

TEST_F(ProxyTest, AClosedKeptUpstreamIsOpenedAgain)
{
    // The origin closes after every reply, so the kept upstream is dead by the second request.
    auto origin = FakeOrigin::Http([](const OriginRequest&) { return OriginReply{kSized, true}; });
    auto proxy = Start(ProxyKind::Main);
    auto client = ConnectTo(*proxy);
    const std::string request = "GET " + OriginUrl(*origin) + " HTTP/1.1\r\nProxy-Connection: keep-alive\r\n\r\n";
    ASSERT_TRUE(client.SendAll(request));
    EXPECT_EQ(Receive(client, kSized.size()), kSized);
    // Waits for the close before resending, so the proxy meets a closed upstream instead of racing
    // the origin's close.
    ASSERT_TRUE(origin->WaitForClosedConnections(1, 5000ms));
    ASSERT_TRUE(client.SendAll(request));
    EXPECT_EQ(Receive(client, kSized.size()), kSized);
    EXPECT_EQ(origin->Connections(), 2);
}

TEST_F(ProxyTest, RequestBodyAndChunkedResponsePassUnchanged)
{
    auto origin = OriginAnswering(kChunked);
    auto proxy = Start(ProxyKind::Main);
    auto client = ConnectTo(*proxy);
    // 200000 bytes, several socket buffers' worth, sent with the head in one SendAll.
    const std::string body(200000, 'b');
    ASSERT_TRUE(client.SendAll("POST " + OriginUrl(*origin) +
                               " HTTP/1.1\r\nContent-Length:" + std::to_string(body.size()) + "\r\n\r\n" + body));
    // HTTP/1.1 without Proxy-Connection: the chunked reply is relayed and the connection closes.
    EXPECT_EQ(fakes::ReadUntilClose(client), ClosingReply(kChunked));
    ASSERT_EQ(origin->Requests().size(), 1u);
    EXPECT_EQ(origin->Requests()[0].body, body);
}

TEST_F(ProxyTest, ChunkedCodingWinsOverALengthBesideIt)
{
    const std::string body = "5\r\nhello\r\n6\r\n world\r\n0\r\n\r\n";
    // The length stands before the coding in one head and after it in the other. Both are relayed
    // with the length line gone.
    const std::string lengthFirst = "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nTransfer-Encoding: chunked\r\n\r\n";
    const std::string lengthLast = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\ncontent-length: 3\r\n\r\n";
    const std::string relayed = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + body;
    auto proxy = Start(ProxyKind::Main);
    for (const auto& head : {lengthFirst, lengthLast}) {
        SCOPED_TRACE(head);
        auto origin = OriginAnswering(head + body);
        auto client = ConnectTo(*proxy);
        const std::string request = "GET " + OriginUrl(*origin) + " HTTP/1.1\r\nProxy-Connection: keep-alive\r\n\r\n";
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(client.SendAll(request)) << "the kept connection takes the next request";
            EXPECT_EQ(Receive(client, relayed.size()), relayed);
        }
        EXPECT_EQ(origin->Connections(), 1);
    }
}

TEST_F(ProxyTest, LargeSizedBodyPassesInBlocks)
{
    // 3*65536+123 bytes spans three full 64 KiB blocks and a partial one. The i*31%251 pattern
    // makes a lost or reordered block show up.
    std::string big(3 * 65536 + 123, '\0');
    for (std::size_t i = 0; i < big.size(); ++i)
        big[i] = char(i * 31 % 251);
    const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(big.size()) + "\r\n\r\n" + big;
    auto origin = OriginAnswering(reply);
    auto proxy = Start(ProxyKind::Main);
    auto client = ConnectTo(*proxy);
    ASSERT_TRUE(client.SendAll("GET " + OriginUrl(*origin) + " HTTP/1.1\r\n\r\n"));
    EXPECT_EQ(fakes::ReadUntilClose(client), ClosingReply(reply));
}

TEST_F(ProxyTest, BodilessResponsesIgnoreTheirLength)
{
    struct Case {
        const char* method;
        std::string reply;
    };
    // Each reply claims 100 body bytes but sends none. A relay that waited for them would stall
    // the second request until it timed out.
    const Case cases[] = {
        {"HEAD", "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n"},
        {"GET", "HTTP/1.1 304 Not Modified\r\nContent-Length: 100\r\n\r\n"},
        {"GET", "HTTP/1.1 204 No Content\r\nContent-Length: 100\r\n\r\n"},
    };
    auto proxy = Start(ProxyKind::Main);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reply.substr(0, 20));
        auto origin = OriginAnswering(c.reply);
        auto client = ConnectTo(*proxy);
        const std::string request =
            std::string(c.method) + " " + OriginUrl(*origin) + " HTTP/1.1\r\nProxy-Connection: keep-alive\r\n\r\n";
        ASSERT_TRUE(client.SendAll(request));
        EXPECT_EQ(Receive(client, c.reply.size()), c.reply);
        ASSERT_TRUE(client.SendAll(request)) << "the kept connection serves the next request at once";
        EXPECT_EQ(Receive(client, c.reply.size()), c.reply);
    }
}

TEST_F(ProxyTest, InterimContinueReachesTheClientFirst)
{
    const std::string interim = "HTTP/1.1 100 Continue\r\nX-Interim: yes\r\n\r\n";
    // The origin sends the 100 Continue and the final reply together.
    auto origin = OriginAnswering(interim + kSized);
    auto proxy = Start(ProxyKind::Main);
    auto client = ConnectTo(*proxy);
    ASSERT_TRUE(client.SendAll("POST " + OriginUrl(*origin) +
                               " HTTP/1.1\r\nExpect: 100-continue\r\nContent-Length: 4\r\n\r\nDATA"));
    // The interim head reaches the client unchanged and ahead of the final reply. Only the final
    // reply gets the close line.
    EXPECT_EQ(fakes::ReadUntilClose(client), interim + ClosingReply(kSized));
    ASSERT_EQ(origin->Requests().size(), 1u);
    EXPECT_EQ(origin->Requests()[0].body, "DATA");
}

// The head of one request as an origin reads it; false when it did not come.
bool ReadRequestHeadLines(TcpSocket& s)
{
    // Reads lines until the empty one that ends a head. Returns false if the connection ends or
    // its timeout passes first.
    for (;;) {
        const auto line = s.ReceiveLine();
        if (!line)
            return false;
        if (line->empty())
            return true;
    }
}

// Pushes `total` bytes on fd, each send waiting at most a second for room,
// until they are gone, the peer refuses them or `stop` is set.
void PushBody(int fd, std::size_t total, const std::atomic<bool>& stop)
{
    // The body goes out in 64 KiB blocks of 'u'; the last send is trimmed to what remains.
    const std::string block(65536, 'u');
    std::size_t sent = 0;
    while (sent < total && !stop) {
        // MSG_NOSIGNAL makes a send to a closed peer fail with an error instead of raising SIGPIPE
        // and killing the test.
        const ssize_t n = ::send(fd, block.data(), std::min(block.size(), total - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += std::size_t(n);
            continue;
        }
        // No room to send: waits up to a second for room, so `stop` is checked at least once a
        // second.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            pollfd p{fd, POLLOUT, 0};
            ::poll(&p, 1, 1000);
            continue;
        }
        break;
    }
}

// An origin that answers an upload before reading its body (a 413 to a
// 20 MB file): the client gets that answer, not a reset, whether the origin
// then waits unread or closes at once, and both connections close.
TEST_F(ProxyTest, AnAnswerBeforeTheWholeUploadEndsIt)
{
    // All three proxies are run; the LAN one needs the token "tok" that the request's User-Agent
    // carries.
    SetGuid("tok");
    auto main = Start(ProxyKind::Main);
    auto pac = Start(ProxyKind::Pac);
    auto lan = Start(ProxyKind::Lan);
    const std::string refusal = "HTTP/1.1 413 Content Too Large\r\nContent-Type: text/plain\r\nContent-Length: "
                                "9\r\n\r\ntoo large";
    // 20 << 20 is 20971520 bytes, far more than the socket buffers hold, so the upload is still
    // going when the answer comes.
    constexpr std::size_t kUpload = 20 << 20;
    for (const bool originCloses : {false, true}) {
        for (auto [proxy, from] :
             {std::pair{main.get(), "127.0.0.1"}, {pac.get(), "127.0.0.1"}, {lan.get(), "127.0.0.2"}}) {
            SCOPED_TRACE(testing::Message() << from << " port " << proxy->LocalPort()
                                            << (originCloses ? " origin closes" : " origin waits"));
            // Released once the client has its answer. A waiting origin reads nothing until then,
            // so the relay must pass the answer on while the upload is still blocked.
            std::promise<void> answered;
            auto heard = answered.get_future().share();
            FakeOrigin origin([&, heard](TcpSocket& s) {
                if (!ReadRequestHeadLines(s) || !s.SendAll(refusal) || originCloses)
                    return;
                // Reads nothing until the client has its answer.
                heard.wait_for(10s);
                std::array<char, 65536> sink;
                while (s.ReceiveSome(sink)) {
                }
            });
            auto client = ConnectTo(*proxy, from);
            // Ten seconds lets a relay that never passes the answer on fail here instead of
            // hanging.
            client.SetTimeout(10000ms);
            ASSERT_TRUE(client.SendAll("PUT " + OriginUrl(origin) +
                                       " HTTP/1.1\r\nHost: origin.test\r\nUser-Agent: tok\r\nProxy-Connection: "
                                       "keep-alive\r\nContent-Length: " +
                                       std::to_string(kUpload) + "\r\n\r\n"));
            std::atomic<bool> stop{false};
            // The body is pushed on its own thread while this thread reads the answer, since the
            // push can block for as long as nobody reads.
            std::thread pusher([&] { PushBody(client.Fd(), kUpload, stop); });
            EXPECT_EQ(fakes::ReadUntilClose(client), ClosingReply(refusal));
            // Stops and joins the pusher before releasing the origin. Only then is the client
            // closed, and the origin's connection must close after it.
            stop = true;
            pusher.join();
            answered.set_value();
            client.Close();
            EXPECT_TRUE(origin.WaitForClosedConnections(1, 5000ms));
        }
    }
}

// With "Expect: 100-continue" the client sends its body only after the
// origin's 100, which the proxy passes on at once; a client of HTTP/1.0
// sends its body at once and hears no 100. Either way the whole body goes up
// and the final answer follows.
TEST_F(ProxyTest, InterimAnswersDuringAnUploadReachTheClientAtOnce)
{
    SetGuid("tok");
    auto main = Start(ProxyKind::Main);
    auto pac = Start(ProxyKind::Pac);
    auto lan = Start(ProxyKind::Lan);
    const std::string body(300000, 'p');
    const std::string stored = "HTTP/1.1 201 Created\r\nContent-Length: 6\r\n\r\nstored";
    for (const char* protocol : {"HTTP/1.1", "HTTP/1.0"}) {
        // Only the HTTP/1.1 client waits for the 100. The HTTP/1.0 client sends its body at once
        // and must hear no 100.
        const bool waits = std::string_view(protocol) == "HTTP/1.1";
        for (auto [proxy, from] :
             {std::pair{main.get(), "127.0.0.1"}, {pac.get(), "127.0.0.1"}, {lan.get(), "127.0.0.2"}}) {
            SCOPED_TRACE(testing::Message() << from << " port " << proxy->LocalPort() << " " << protocol);
            std::string received;
            FakeOrigin origin([&](TcpSocket& s) {
                if (!ReadRequestHeadLines(s) || !s.SendAll("HTTP/1.1 100 Continue\r\n\r\n"))
                    return;
                // After its 100, the origin reads exactly the body's length; a short body leaves
                // `received` empty or partial.
                received = s.ReceiveExact(body.size()).value_or("");
                s.SendAll(stored);
            });
            auto client = ConnectTo(*proxy, from);
            client.SetTimeout(5000ms);
            ASSERT_TRUE(client.SendAll("POST " + OriginUrl(origin) + " " + protocol +
                                       "\r\nHost: origin.test\r\nUser-Agent: tok\r\nExpect: "
                                       "100-continue\r\nContent-Length: " +
                                       std::to_string(body.size()) + "\r\n\r\n"));
            if (waits) {
                // The client reads the 100 before sending any of the body, so the relay must pass
                // it on without waiting for more.
                EXPECT_EQ(client.ReceiveLine(), "HTTP/1.1 100 Continue") << "before any of the body";
                EXPECT_EQ(client.ReceiveLine(), "");
            }
            ASSERT_TRUE(client.SendAll(body));
            EXPECT_EQ(fakes::ReadUntilClose(client), ClosingReply(stored));
            client.Close();
            EXPECT_TRUE(origin.WaitForClosedConnections(1, 5000ms));
            EXPECT_EQ(received, body);
        }
    }
}

// An upload the origin reads whole before it answers loses nothing, and
// leaves a kept connection for the next request.
TEST_F(ProxyTest, UploadsReadWholeKeepTheirConnection)
{
    SetGuid("tok");
    auto main = Start(ProxyKind::Main);
    auto pac = Start(ProxyKind::Pac);
    auto lan = Start(ProxyKind::Lan);
    // 5*65536+77 bytes with the i*7%253 pattern, so a lost or shifted block changes the body the
    // origin stores.
    std::string body(5 * 65536 + 77, '\0');
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = char(i * 7 % 253);
    for (auto [proxy, from] :
         {std::pair{main.get(), "127.0.0.1"}, {pac.get(), "127.0.0.1"}, {lan.get(), "127.0.0.2"}}) {
        SCOPED_TRACE(testing::Message() << from << " port " << proxy->LocalPort());
        auto origin = OriginAnswering(kSized);
        auto client = ConnectTo(*proxy, from);
        const std::string request = "POST " + OriginUrl(*origin) +
                                    " HTTP/1.1\r\nUser-Agent: tok\r\nProxy-Connection: keep-alive\r\nContent-Length: " +
                                    std::to_string(body.size()) + "\r\n\r\n";
        for (int round = 0; round < 2; ++round) {
            ASSERT_TRUE(client.SendAll(request));
            ASSERT_TRUE(client.SendAll(body));
            EXPECT_EQ(Receive(client, kSized.size()), kSized) << "round " << round;
        }
        const auto requests = origin->Requests();
        ASSERT_EQ(requests.size(), 2u);
        EXPECT_EQ(requests[0].body, body);
        EXPECT_EQ(requests[1].body, body);
        EXPECT_EQ(origin->Connections(), 1);
    }
}

TEST_F(ProxyTest, ConnectTunnelCarriesDataSentWithTheRequest)
{
    // Reads exactly five bytes, then answers "got " followed by them.
    FakeOrigin echo([](TcpSocket& s) {
        auto hello = s.ReceiveExact(5);
        if (hello)
            s.SendAll("got " + *hello);
    });
    auto proxy = Start(ProxyKind::Main);
    auto client = ConnectTo(*proxy);
    // HELLO travels in the same send as the CONNECT head. It must be forwarded into the tunnel
    // after the head, not dropped with it.
    ASSERT_TRUE(client.SendAll("CONNECT origin.test:" + echo.PortText() + " HTTP/1.1\r\nHost: x\r\n\r\nHELLO"));
    EXPECT_EQ(fakes::ReadUntilClose(client), "HTTP/1.1 200 Connection established\r\n\r\ngot HELLO");
}

TEST_F(ProxyTest, SilenceEndsTunnelsAndWaitsForRequests)
{
    // 150 ms is the relay's timeout. It ends both the silent tunnel and the wait for the rest of a
    // head.
    timeout = 150ms;
    // The origin waits five seconds for a byte, so only the proxy's timeout can end the tunnel
    // sooner.
    FakeOrigin silent([](TcpSocket& s) {
        s.SetTimeout(5000ms);
        s.ReceiveExact(1);
    });
    auto proxy = Start(ProxyKind::Main);
    auto tunnel = ConnectTo(*proxy);
    ASSERT_TRUE(tunnel.SendAll("CONNECT origin.test:" + silent.PortText() + " HTTP/1.1\r\n\r\n"));
    EXPECT_EQ(fakes::ReadUntilClose(tunnel), "HTTP/1.1 200 Connection established\r\n\r\n");

    auto mute = ConnectTo(*proxy);
    // The head lacks its final empty line, so the proxy waits for the rest until the timeout.
    ASSERT_TRUE(mute.SendAll("GET http://origin.test/ HTTP/1.1\r\nHost: x\r\n"));
    EXPECT_TRUE(fakes::ClosedWithoutData(mute)) << "a head that never ends is given up";
}

TEST_F(ProxyTest, MalformedRequestsEndSilently)
{
    auto origin = OriginAnswering(kSized);
    auto proxy = Start(ProxyKind::Main);
    // An unknown protocol and a request line without URI or protocol. Each is closed with no reply
    // at all.
    for (const std::string& bad : {"GET " + OriginUrl(*origin) + " FTP/1.0\r\n\r\n", std::string("GET\r\n\r\n")}) {
        SCOPED_TRACE(bad);
        auto client = ConnectTo(*proxy);
        ASSERT_TRUE(client.SendAll(bad));
        EXPECT_TRUE(fakes::ClosedWithoutData(client));
    }
    {
        auto client = ConnectTo(*proxy);
        std::string flood = "GET " + OriginUrl(*origin) + " HTTP/1.1\r\n";
        const std::string header = "X-Filler: " + std::string(1000, 'f') + "\r\n";
        // Headers of about 1 KiB each are added until the head passes 1 MiB by 2000 bytes.
        while (flood.size() < (1u << 20) + 2000)
            flood += header;
        client.SendAll(flood);
        EXPECT_TRUE(fakes::ClosedWithoutData(client)) << "a head past 1 MiB is given up";
    }
    // The origin's status line is not HTTP, so the client gets nothing relayed.
    auto liar = OriginAnswering("ICY 200 OK\r\n\r\n");
    auto client = ConnectTo(*proxy);
    ASSERT_TRUE(client.SendAll("GET " + OriginUrl(*liar) + " HTTP/1.1\r\n\r\n"));
    EXPECT_TRUE(fakes::ClosedWithoutData(client));
    // The kSized origin was never reached, which shows the malformed requests were dropped before
    // any dialing.
    EXPECT_EQ(origin->Connections(), 0);
}

TEST_F(ProxyTest, LocalProxiesRefuseOtherMachines)
{
    auto origin = OriginAnswering(kSized);
    auto main = Start(ProxyKind::Main);
    auto pac = Start(ProxyKind::Pac);
    for (ServiceListener* proxy : {main.get(), pac.get()}) {
        auto client = ConnectTo(*proxy, "127.0.0.2");
        ASSERT_TRUE(client.IsOpen());
        ASSERT_TRUE(client.SendAll("GET " + OriginUrl(*origin) + " HTTP/1.0\r\n\r\n"));
        EXPECT_TRUE(fakes::ClosedWithoutData(client));
    }
    EXPECT_EQ(origin->Connections(), 0);
}

TEST_F(ProxyTest, LanProxyWantsOtherMachinesCarryingTheToken)
{
    auto origin = OriginAnswering(kSized);
    auto lan = Start(ProxyKind::Lan);
    const auto request = [&](const std::string& agent) {
        return "GET " + OriginUrl(*origin) + " HTTP/1.0\r\nUser-Agent: " + agent + "\r\n\r\n";
    };
    struct Case {
        const char* guid;
        const char* from;
        const char* agent;
        bool served;
    };
    const Case cases[] = {
        {"tok-42", "127.0.0.2", "Player tok-42", true},
        {"tok-42", "127.0.0.2", "Player TOK-42", false},
        {"tok-42", "127.0.0.2", "Player", false},
        {"tok-42", "127.0.0.1", "Player tok-42", false},
        {"", "127.0.0.2", "Player", false},
    };
    int served = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.guid << " " << c.from << " " << c.agent);
        SetGuid(c.guid);
        auto client = ConnectTo(*lan, c.from);
        ASSERT_TRUE(client.SendAll(request(c.agent)));
        if (c.served) {
            ++served;
            EXPECT_EQ(fakes::ReadUntilClose(client), ClosingReply(kSized));
        } else {
            EXPECT_TRUE(fakes::ClosedWithoutData(client));
        }
        // The origin's request count must equal the served rows so far, so no refused request
        // reached it.
        EXPECT_EQ(int(origin->Requests().size()), served);
    }
}

TEST_F(ProxyTest, LanProxyNeverReachesThisMachinesLoopback)
{
    // The LAN proxy is now forbidden to dial this machine's loopback.
    lanMayReachLoopback = false;
    SetGuid("tok");
    auto origin = OriginAnswering(kSized);
    auto lan = Start(ProxyKind::Lan);
    for (const std::string& url : {OriginUrl(*origin), "http://127.0.0.1:" + origin->PortText() + "/",
                                   "http://0.0.0.0:" + origin->PortText() + "/"}) {
        SCOPED_TRACE(url);
        auto client = ConnectTo(*lan, "127.0.0.2");
        ASSERT_TRUE(client.SendAll("GET " + url + " HTTP/1.0\r\nUser-Agent: tok\r\n\r\n"));
        const auto parts = SplitUrl(url);
        EXPECT_EQ(fakes::ReadUntilClose(client), BadAddressReply(parts.host, parts.port));
    }
    EXPECT_EQ(origin->Connections(), 0);
}

// The LAN proxy serves a bounded number of connections at once; the local
// proxies have no such limit.
TEST_F(ProxyTest, LanProxyClosesConnectionsPastItsLimitAtOnce)
{
    lanMaxConnections = 2;
    SetGuid("tok");
    auto origin = OriginAnswering(kSized);
    auto lan = Start(ProxyKind::Lan);
    auto main = Start(ProxyKind::Main);
    // The same steps run on the limited LAN proxy and on the unlimited main proxy.
    for (auto [proxy, from, limited] : {std::tuple{lan.get(), "127.0.0.2", true}, {main.get(), "127.0.0.1", false}}) {
        SCOPED_TRACE(limited ? "LAN" : "main");
        // Two clients that have sent nothing yet hold a connection each.
        std::vector<TcpSocket> idle;
        // The two idle clients send nothing, so each holds a place until it closes. With a limit
        // of 2 the LAN proxy has no place left.
        for (int i = 0; i < 2; ++i)
            idle.push_back(ConnectTo(*proxy, from));
        if (limited) {
            // The third connection is accepted and then closed at once, with no reply.
            auto third = ConnectTo(*proxy, from);
            EXPECT_TRUE(fakes::ClosedWithoutData(third));
        } else {
            EXPECT_TRUE(Served(*proxy, from, *origin));
        }
        // A connection that ends gives its place to the next one.
        idle.front().Close();
        // The freed place comes back shortly after the close, hence the retries.
        EXPECT_TRUE(ServedSoon(*proxy, from, *origin));
    }
}

// Requests the relay cannot frame are not relayed: chunked bodies (411),
// and heads whose Content-Length lines do not name one length in digits, that
// hold a control character or a folded line (400), which the relay and the origin could
// read to different ends. Every proxy says so at once, before anything goes
// upstream, and closes; the client's timeout (5 s) is far below the relay's,
// so a relay that waited would fail here.
TEST_F(ProxyTest, RequestsWithoutOnePlainFramingAreRefusedAtOnce)
{
    // A limit of 1 means every refused connection must give the only place back before the next
    // case can be served.
    lanMaxConnections = 1;
    SetGuid("tok");
    auto origin = OriginAnswering(kSized);
    auto main = Start(ProxyKind::Main);
    auto pac = Start(ProxyKind::Pac);
    auto lan = Start(ProxyKind::Lan);
    // The client goes on sending its body while the answer is under way.
    const std::string chunks = "10000\r\n" + std::string(0x10000, 'b') + "\r\n";
    const std::string plain = std::string(0x10000, 'b');
    const struct {
        const char* lines;
        const std::string& body;
        std::string reply;
    } cases[] = {
        {"Transfer-Encoding: chunked\r\n", chunks, LengthRequiredReply()},
        {"Transfer-Encoding: gzip, Chunked\r\n", chunks, LengthRequiredReply()},
        // a coding the origin may frame by its close, or not at all
        {"Transfer-Encoding: gzip\r\nContent-Length: 65536\r\n", plain, LengthRequiredReply()},
        {"Content-Length: 5\r\nTransfer-Encoding: chunked\r\n", chunks, LengthRequiredReply()},
        {"Content-Length: 5\r\nContent-Length: 65536\r\n", plain, UnframedBodyReply()},
        {"Content-Length: 65536, 65536\r\n", plain, UnframedBodyReply()},
        {"Content-Length: -1\r\n", plain, UnframedBodyReply()},
        {"Content-Length: +65536\r\n", plain, UnframedBodyReply()},
        {"Content-Length: 99999999999999999999\r\n", plain, UnframedBodyReply()},
        // a bare CR some origins take for a line end, hiding a length from the relay
        {"X-Note: a\rContent-Length: 65536\r\n", plain, ControlCharacterReply()},
        {"X-Note: a\x01"
         "b\r\n",
         plain, ControlCharacterReply()},
        // folded lines, which an origin that joins them reads otherwise
        {"Transfer-Encoding:\r\n chunked\r\n", chunks, FoldedLineReply()},
        {"Content-Length: 65536\r\nX-Note: a\r\n\tb\r\n", plain, FoldedLineReply()},
        // a length some origins read and the relay does not
        {"Content-Length : 65536\r\n", plain, BlankBeforeColonReply()},
        {"Transfer-Encoding\t: chunked\r\n", chunks, BlankBeforeColonReply()},
    };
    for (auto [proxy, from] :
         {std::pair{main.get(), "127.0.0.1"}, {pac.get(), "127.0.0.1"}, {lan.get(), "127.0.0.2"}}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << from << " port " << proxy->LocalPort() << " " << c.lines);
            const int originConnections = origin->Connections();
            // A connection that comes just before the LAN proxy has given its
            // only place back is closed at once, unanswered: try again then.
            std::string answer;
            // Retries for as long as the LAN proxy still holds its one place for the last client.
            for (int attempt = 0; attempt < 100; ++attempt) {
                auto client = ConnectTo(*proxy, from);
                // A send to a connection closed past the limit can fail, which leaves `answer`
                // empty and leads to another try.
                if (client.SendAll("POST " + OriginUrl(*origin) +
                                   " HTTP/1.1\r\nHost: origin.test\r\nUser-Agent: tok\r\n"
                                   "Proxy-Connection: keep-alive\r\n" +
                                   std::string(c.lines) + "\r\n" + c.body))
                    answer = Receive(client, c.reply.size());
                if (answer == c.reply) {
                    // After the refusal the proxy closes with nothing more, even though the client
                    // asked for keep-alive.
                    EXPECT_TRUE(fakes::ClosedWithoutData(client));
                    break;
                }
                std::this_thread::sleep_for(20ms);
            }
            EXPECT_EQ(answer, c.reply);
            // The origin's connection count is unchanged, so nothing of the refused request went
            // upstream.
            EXPECT_EQ(origin->Connections(), originConnections) << "nothing reached the origin";
            // The place is given back just after the client has gone: on the
            // LAN proxy, whose only place it is, the next request is served.
            EXPECT_TRUE(ServedSoon(*proxy, from, *origin)) << "the proxy's place is free again";
        }
    }
}

// Holds the rest of an origin's reply until the client has read what came
// before it; a relay that waits for the rest before passing that on leaves
// the origin waiting its whole bound, and WaitedOut() tells.
class HeadGate {
public:
    // call_once keeps a second Open from setting the promise twice, which would throw.
    void Open()
    {
        std::call_once(once_, [this] { opened_.set_value(); });
    }
    // An empty rest returns at once. Otherwise it waits up to five seconds for Open and records a
    // timeout, but still returns the rest so the reply completes.
    std::string Await(const std::string& rest)
    {
        if (!rest.empty() && read_.wait_for(5000ms) != std::future_status::ready)
            waitedOut_ = true;
        return rest;
    }
    bool WaitedOut() const { return waitedOut_; }

private:
    std::once_flag once_;
    std::promise<void> opened_;
    // Built from opened_, which must be declared above this member so it is constructed first.
    std::shared_future<void> read_ = opened_.get_future().share();
    std::atomic<bool> waitedOut_{false};
};

// Every reply reaches the client as its origin framed it, or as the 502
// page. A reply the relay could end elsewhere than the client does, or
// cannot read one way, is answered 502 and both connections close; a body
// that turns out unreadable after its head went out cuts both connections.
// A transfer coding overrides any length, which is dropped; a length given
// twice alike is one length. Bodies without length or chunked coding last end
// with the origin's close, and a head the relay closes after says so.
TEST_F(ProxyTest, ReplyTable)
{
    SetGuid("tok");
    auto main = Start(ProxyKind::Main);
    auto pac = Start(ProxyKind::Pac);
    auto lan = Start(ProxyKind::Lan);
    const std::string chunkedBody = "5\r\nhello\r\n0\r\n\r\n";
    // 4 bytes plus 596 'z' make the 600 bytes the length names.
    const std::string octets = "PK\x03\x04" + std::string(596, 'z');
    const std::string octetReply =
        "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: 600\r\n\r\n" + octets;
    const std::string octetSent = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: "
                                  "600\r\nConnection: close\r\n\r\n" +
                                  octets;
    // Filler lines of about 1 KiB are added until they reach kMaxHeadBytes, then a valid length
    // and body follow.
    const std::string bigHead = "HTTP/1.1 200 OK\r\n" + [] {
        std::string lines;
        while (lines.size() < kMaxHeadBytes)
            lines += "X-Filler: " + std::string(1000, 'f') + "\r\n";
        return lines;
    }() + "Content-Length: 5\r\n\r\nhello";
    // A single header line longer than kMaxHeadBytes, in an otherwise valid head.
    const std::string longLine =
        "HTTP/1.1 200 OK\r\nX-Long: " + std::string(kMaxHeadBytes + 10, 'l') + "\r\nContent-Length: 5\r\n\r\nhello";
    // kept: relayed and the connection stays. closed: relayed with a close line, then closed.
    // refused: the 502 page instead. cut: part of the reply, then both connections closed.
    enum class Then { kept, closed, refused, cut };
    const struct {
        const char* name;
        std::string reply;
        std::string sent; // what the client gets (with `refused`: the 502 page)
        Then then;
        // The defaults serve most rows; rows that differ name method and protocol in order after
        // `then`.
        const char* method = "GET";
        const char* protocol = "HTTP/1.1";
        // What the origin sends only once the client has read the rest of
        // `reply` (kept rows only).
        std::string held = {};
    } cases[] = {
        {"two lengths that differ", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 10\r\n\r\nhelloWORLD",
         BadReplyReply(ReplyFault::unframedLength), Then::refused},
        {"a length that is not digits alone", "HTTP/1.1 200 OK\r\nContent-Length: 5abc\r\n\r\nhello",
         BadReplyReply(ReplyFault::unframedLength), Then::refused},
        {"a folded coding",
         "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nTransfer-Encoding:\r\n chunked\r\n\r\n" + chunkedBody,
         BadReplyReply(ReplyFault::foldedLine), Then::refused},
        {"a folded ordinary line", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nX-Note: a\r\n\tb\r\n\r\nhello",
         BadReplyReply(ReplyFault::foldedLine), Then::refused},
        // a bare CR some clients take for a line end, hiding a coding from the relay
        {"a bare CR",
         "HTTP/1.1 200 OK\r\nContent-Length: 19\r\nX-Note: a\rTransfer-Encoding: chunked\r\n\r\n" + chunkedBody,
         BadReplyReply(ReplyFault::controlCharacter), Then::refused},
        {"a NUL", "HTTP/1.1 200 OK\r\nX-Note: a\0b\r\nContent-Length: 5\r\n\r\nhello"s,
         BadReplyReply(ReplyFault::controlCharacter), Then::refused},
        {"a control character in the status line", "HTTP/1.1 200 O\x01K\r\nContent-Length: 5\r\n\r\nhello",
         BadReplyReply(ReplyFault::controlCharacter), Then::refused},
        {"a control character in an interim head",
         "HTTP/1.1 103 Early Hints\r\nLink: a\x7f\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello",
         BadReplyReply(ReplyFault::controlCharacter), Then::refused},
        // Header lines go on without blanks before their colon, read under
        // their names.
        {"a blank before a colon", "HTTP/1.1 200 OK\r\nContent-Length : 6\r\n\r\nhello!",
         "HTTP/1.1 200 OK\r\nContent-Length: 6\r\n\r\nhello!", Then::kept},
        {"blanks and tabs before colons",
         "HTTP/1.1 200 OK\r\nContent-Type \t: text/plain\r\nContent-Length\t: 5\r\nX-Note : a : b\r\n\r\nhello",
         "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 5\r\nX-Note: a : b\r\n\r\nhello", Then::kept},
        {"a blank before a coding's colon",
         "HTTP/1.1 200 OK\r\nContent-Length: 3\r\nTransfer-Encoding : chunked\r\n\r\n" + chunkedBody,
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunkedBody, Then::kept},
        {"a blank before the colon of Connection: close",
         "HTTP/1.1 200 OK\r\nConnection : close\r\nContent-Length: 5\r\n\r\nhello",
         "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello", Then::closed},
        {"a blank before a colon in an interim head",
         "HTTP/1.1 103 Early Hints\r\nLink : </s.css>\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello",
         "HTTP/1.1 103 Early Hints\r\nLink: </s.css>\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello",
         Then::kept},
        // A last coding other than chunked leaves the body's end to the
        // origin's close; a length beside any coding is dropped.
        {"identity ended by close", "HTTP/1.1 200 OK\r\nTransfer-Encoding: identity\r\n\r\nplain body",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: identity\r\nConnection: close\r\n\r\nplain body", Then::closed},
        {"gzip ended by close", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n\x1f\x8b\x08\0gzipped"s,
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nConnection: close\r\n\r\n\x1f\x8b\x08\0gzipped"s, Then::closed},
        {"gzip beside a length",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nContent-Length: 5\r\nConnection: keep-alive\r\n\r\n"
         "helloWORLD",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nConnection: close\r\n\r\nhelloWORLD", Then::closed},
        {"chunked before gzip", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked, gzip\r\n\r\n" + chunkedBody,
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked, gzip\r\nConnection: close\r\n\r\n" + chunkedBody,
         Then::closed},
        {"gzip on two lines", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\n\r\nzipped",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\nConnection: close\r\n\r\nzipped",
         Then::closed},
        {"gzip to a HEAD request", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\n",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\nConnection: close\r\n\r\n", Then::closed, "HEAD"},
        // The head of a chunked reply goes out before its first chunk comes,
        // so a bad first size cuts both connections as a later one does.
        {"the head of a chunked reply before its first chunk", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunkedBody, Then::kept, "GET", "HTTP/1.1",
         chunkedBody},
        {"a first chunk size that is not hexadecimal", "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", Then::cut},
        {"a first chunk size past 2^63",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n8000000000000000\r\nhello\r\n0\r\n\r\n",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n", Then::cut},
        {"a head over 1 MiB", bigHead, BadReplyReply(ReplyFault::oversizedHead), Then::refused},
        {"a line over 1 MiB", longLine, BadReplyReply(ReplyFault::oversizedHead), Then::refused},
        {"a bad chunk size after the head",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\nzz\r\nmore\r\n0\r\n\r\n",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n", Then::cut},
        {"a chunk size past 2^63 after the head",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\nffffffffffffffff1\r\n",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n", Then::cut},
        {"one length twice", "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 5\r\n\r\nhello",
         "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nContent-Length: 5\r\n\r\nhello", Then::kept},
        {"chunked beside a bad length",
         "HTTP/1.1 200 OK\r\nContent-Length: 5abc\r\nTransfer-Encoding: chunked\r\n\r\n" + chunkedBody,
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" + chunkedBody, Then::kept},
        {"gzip then chunked", "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n" + chunkedBody,
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip, chunked\r\n\r\n" + chunkedBody, Then::kept},
        {"a 404 page ended by close", "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\n\r\n<p>gone</p>",
         "HTTP/1.1 404 Not Found\r\nContent-Type: text/html\r\nConnection: close\r\n\r\n<p>gone</p>", Then::closed},
        {"a 500 page ended by close", "HTTP/1.1 500 Oops\r\n\r\nbroken",
         "HTTP/1.1 500 Oops\r\nConnection: close\r\n\r\nbroken", Then::closed, "POST"},
        {"a PUT reply ended by close", "HTTP/1.1 201 Created\r\n\r\nstored",
         "HTTP/1.1 201 Created\r\nConnection: close\r\n\r\nstored", Then::closed, "PUT"},
        {"a DELETE reply ended by close", "HTTP/1.1 200 OK\r\n\r\ndeleted",
         "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\ndeleted", Then::closed, "DELETE"},
        {"an OPTIONS reply ended by close", "HTTP/1.1 200 OK\r\nAllow: GET\r\n\r\noptions",
         "HTTP/1.1 200 OK\r\nAllow: GET\r\nConnection: close\r\n\r\noptions", Then::closed, "OPTIONS"},
        // asked for once: a second GET of a one-time link gets 403
        {"a one-time link", octetReply, octetSent, Then::closed, "GET", "HTTP/1.0"},
        // asked for once: a POST runs at the origin each time it is sent
        {"a POST without a body", octetReply, octetSent, Then::closed, "POST", "HTTP/1.0"},
        {"keep-alive lines of a reply ended by close",
         "HTTP/1.1 200 OK\r\nConnection: keep-alive\r\nKeep-Alive: timeout=5\r\n\r\nhello",
         "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nhello", Then::closed},
        {"keep-alive lines to an HTTP/1.0 client",
         "HTTP/1.1 200 OK\r\nConnection: Keep-Alive\r\nKeep-Alive: max=5\r\nContent-Length: 5\r\n\r\nhello",
         "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello", Then::closed, "GET", "HTTP/1.0"},
        {"an interim answer to an HTTP/1.1 client",
         "HTTP/1.1 103 Early Hints\r\nLink: </s.css>\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello",
         "HTTP/1.1 103 Early Hints\r\nLink: </s.css>\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello",
         Then::kept},
        {"an interim answer to an HTTP/1.0 client",
         "HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 103 Early Hints\r\n\r\nHTTP/1.1 200 OK\r\nContent-Length: "
         "5\r\n\r\nhello",
         "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nConnection: close\r\n\r\nhello", Then::closed, "GET", "HTTP/1.0"},
    };
    for (auto [proxy, from] :
         {std::pair{main.get(), "127.0.0.1"}, {pac.get(), "127.0.0.1"}, {lan.get(), "127.0.0.2"}}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(testing::Message() << from << " port " << proxy->LocalPort() << " " << c.name);
            auto gate = std::make_shared<HeadGate>();
            // The origin replies with the row's text and closes after it only for `closed` rows.
            // It sends `held` only once the gate opens or five seconds pass.
            auto origin = FakeOrigin::Http([&c, gate](const OriginRequest&) {
                return OriginReply{c.reply, c.then == Then::closed, [&c, gate] { return gate->Await(c.held); }};
            });
            auto client = ConnectTo(*proxy, from);
            const std::string request = std::string(c.method) + " " + OriginUrl(*origin) + " " + c.protocol +
                                        "\r\nHost: origin.test\r\nUser-Agent: tok\r\n"
                                        "Proxy-Connection: keep-alive\r\n\r\n";
            ASSERT_TRUE(client.SendAll(request));
            if (c.then == Then::kept) {
                // Reads everything except the held part and then opens the gate. The held bytes
                // can only arrive after the client has the rest.
                std::string got = Receive(client, c.sent.size() - c.held.size());
                gate->Open();
                got += Receive(client, c.held.size());
                EXPECT_EQ(got, c.sent);
                // A timeout in Await shows that the relay kept back bytes the client should
                // already have had.
                EXPECT_FALSE(gate->WaitedOut()) << "the client had the head before the origin sent the rest";
                ASSERT_TRUE(client.SendAll(request)) << "the kept connection takes the next request";
                EXPECT_EQ(Receive(client, c.sent.size()), c.sent);
                continue;
            }
            EXPECT_EQ(fakes::ReadUntilClose(client), c.sent);
            client.Close(); // ends the proxy's short wait for the client to go
            // Every row other than kept must also end the upstream connection.
            EXPECT_TRUE(origin->WaitForClosedConnections(1, 5000ms)) << "the upstream connection is closed too";
            EXPECT_EQ(origin->Requests().size(), 1u);
        }
    }
}

// One length given twice, or in digits with blanks around them, is one
// plain length: the body is relayed.
TEST_F(ProxyTest, RepeatedEqualLengthsRelayTheBody)
{
    auto origin = OriginAnswering(kSized);
    auto main = Start(ProxyKind::Main);
    for (const char* lines : {"Content-Length: 5\r\nContent-Length: 5\r\n", "Content-Length:5 \r\n"}) {
        SCOPED_TRACE(lines);
        auto client = ConnectTo(*main, "127.0.0.1");
        ASSERT_TRUE(client.SendAll("POST " + OriginUrl(*origin) + " HTTP/1.1\r\nHost: origin.test\r\n" +
                                   std::string(lines) + "\r\nhello"));
        EXPECT_TRUE(Receive(client, 12).starts_with("HTTP/1.1 200"));
        const auto requests = origin->Requests();
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests.back().body, "hello");
    }
}

// The LAN proxy detects no video: every part an origin answers with 206 is
// relayed as it came, whatever range was asked. (The main and the PAC proxy
// take "bytes=0-" for the whole video; their tests are the library's.)
TEST_F(ProxyTest, LanProxyRelaysEveryPartialReplyUnchanged)
{
    SetGuid("tok");
    // "FLV" plus 1997 bytes makes a 2000-byte file.
    const std::string video = "FLV" + std::string(1997, 'v');
    const auto partReply = [&](std::size_t first, std::size_t last) {
        // For example, first 0 and last 99 give "bytes 0-99/2000", Content-Length 100 and the
        // first 100 bytes.
        return "HTTP/1.1 206 Partial Content\r\nContent-Type: video/x-flv\r\nContent-Range: bytes " +
               std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(video.size()) +
               "\r\nContent-Length: " + std::to_string(last - first + 1) + "\r\n\r\n" +
               video.substr(first, last - first + 1);
    };
    const std::pair<const char*, std::string> cases[] = {
        {"bytes=0-", partReply(0, video.size() - 1)},
        {"bytes=0-99", partReply(0, 99)},
        {"bytes=100-", partReply(100, video.size() - 1)},
    };
    auto lan = Start(ProxyKind::Lan);
    for (const auto& [range, reply] : cases) {
        SCOPED_TRACE(range);
        auto origin = OriginAnswering(reply);
        auto client = ConnectTo(*lan, "127.0.0.2");
        ASSERT_TRUE(client.SendAll("GET " + OriginUrl(*origin, "/v.flv") +
                                   " HTTP/1.1\r\nUser-Agent: tok\r\nRange: " + range + "\r\n\r\n"));
        EXPECT_EQ(fakes::ReadUntilClose(client), ClosingReply(reply));
        ASSERT_EQ(origin->Requests().size(), 1u);
        // The Range header reaches the origin exactly as the client sent it.
        EXPECT_EQ(origin->Requests()[0].Header("Range"), range);
    }
}

// Sends text a byte at a time with a pause after each; stops when a send fails.
void Trickle(TcpSocket& s, const std::string& text, Millis pause)
{
    for (const char c : text) {
        // Each byte is a separate send, so the head arrives across many reads.
        if (!s.SendAll(std::string_view(&c, 1)))
            return;
        std::this_thread::sleep_for(pause);
    }
}

// A request head that trickles in past the LAN proxy's head deadline is given
// up, however often a byte arrives; the local proxies wait for it.
TEST_F(ProxyTest, LanProxyGivesEachRequestHeadADeadline)
{
    // The request is over 60 bytes. At 15 ms a byte it takes over 0.9 s, well past the 200 ms
    // deadline; with no pause it arrives well within it.
    lanHeadDeadline = 200ms;
    SetGuid("tok");
    auto origin = OriginAnswering(kSized);
    auto lan = Start(ProxyKind::Lan);
    auto main = Start(ProxyKind::Main);
    const std::string request = "GET " + OriginUrl(*origin) + " HTTP/1.0\r\nUser-Agent: tok\r\n\r\n";
    struct Case {
        ServiceListener* proxy;
        const char* from;
        Millis pause;
        bool served;
    };
    const Case cases[] = {
        {lan.get(), "127.0.0.2", 0ms, true},
        {lan.get(), "127.0.0.2", 15ms, false},
        {main.get(), "127.0.0.1", 15ms, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " pause " << c.pause.count());
        auto client = ConnectTo(*c.proxy, c.from);
        Trickle(client, request, c.pause);
        if (c.served)
            EXPECT_EQ(fakes::ReadUntilClose(client), ClosingReply(kSized));
        else
            EXPECT_TRUE(fakes::ClosedWithoutData(client));
    }
    // The LAN row with no pause and the main row were served; the trickling LAN row never reached
    // the origin.
    EXPECT_EQ(origin->Requests().size(), 2u);
}

class ThrowingBranch : public RelayBranch {
public:
    BranchStep AtRequest(RelayConnection&, RelayExchange& x) override
    {
        // A URI containing "boom" throws out of the branch, and one containing "local" ends the
        // connection; any other proceeds.
        if (x.request.uri.find("boom") != std::string::npos)
            throw std::runtime_error("boom");
        if (x.request.uri.find("local") != std::string::npos) {
            return BranchStep::endConnection;
        }
        return BranchStep::proceed;
    }
};

TEST_F(ProxyTest, AnExceptionEndsOneConnectionOnly)
{
    mainBranch = [] { return std::make_unique<ThrowingBranch>(); };
    auto origin = OriginAnswering(kSized);
    auto proxy = Start(ProxyKind::Main);
    auto first = ConnectTo(*proxy);
    // The exception closes this connection with no reply.
    ASSERT_TRUE(first.SendAll("GET http://origin.test/boom HTTP/1.0\r\n\r\n"));
    EXPECT_TRUE(fakes::ClosedWithoutData(first));
    // A new connection is still served, so the listener and other workers are unaffected.
    auto second = ConnectTo(*proxy);
    ASSERT_TRUE(second.SendAll("GET " + OriginUrl(*origin) + " HTTP/1.0\r\n\r\n"));
    EXPECT_EQ(fakes::ReadUntilClose(second), ClosingReply(kSized));
}

class ProbingBranch : public RelayBranch {
public:
    // Records every response header line the relay reports to the branch.
    void AtResponseHeader(RelayConnection&, RelayExchange&, std::string_view line) override { seen.emplace_back(line); }
    BranchStep AtResponseHead(RelayConnection& c, RelayExchange& x) override
    {
        // Looks at the first body bytes and puts them back, as a video test does.
        if (auto probe = c.Upstream().ReceiveExact(3))
            c.Upstream().Unreceive(*probe);
        // The added header is relayed after the origin's own header lines and before the proxy's
        // close line.
        x.headers.push_back("X-Seen: " + std::to_string(seen.size()));
        return BranchStep::proceed;
    }
    std::vector<std::string> seen;
};

TEST_F(ProxyTest, BranchSeesTheResponseHeadAndMayPutBodyBytesBack)
{
    mainBranch = [] { return std::make_unique<ProbingBranch>(); };
    auto origin = OriginAnswering(kSized);
    auto proxy = Start(ProxyKind::Main);
    auto client = ConnectTo(*proxy);
    ASSERT_TRUE(client.SendAll("GET " + OriginUrl(*origin) + " HTTP/1.0\r\n\r\n"));
    // X-Seen: 1 shows that one header line was reported, not the status line. "hello" arriving
    // whole shows that the three probed bytes went back in front of the body.
    EXPECT_EQ(fakes::ReadUntilClose(client),
              "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nX-Seen: 1\r\nConnection: close\r\n\r\nhello");
}

TEST_F(ProxyTest, BindTakesOnlyPortsAndBindsAgainAfterAStop)
{
    {
        auto bad = Make(ProxyKind::Main);
        // An empty text, 0, a port past 65535, trailing letters and a leading blank are all
        // refused.
        for (const char* port : {"", "0", "65536", "31a", " 3128"}) {
            SCOPED_TRACE(port);
            info->port.Set(port);
            EXPECT_FALSE(bad->Bind());
            // Resume after a failed Bind starts no accept loop.
            bad->Resume();
            EXPECT_FALSE(bad->Running()) << "an unbound listener stays suspended";
        }
    }
    info->porttrue.Set(fakes::FreePortText());
    auto origin = OriginAnswering(kSized);
    // Each round's listener is destroyed at the end of its round, closing its socket, so the next
    // round binds the same PAC port.
    for (int round = 0; round < 2; ++round) {
        auto pac = Make(ProxyKind::Pac);
        ASSERT_TRUE(pac->Bind()) << "round " << round;
        pac->Resume();
        auto client = ConnectTo(*pac);
        ASSERT_TRUE(client.SendAll("GET " + OriginUrl(*origin) + " HTTP/1.0\r\n\r\n"));
        EXPECT_EQ(fakes::ReadUntilClose(client), ClosingReply(kSized));
    }
}

TEST_F(ProxyTest, LocalProxiesListenOnLoopbackOnly)
{
    auto proxy = Start(ProxyKind::Main);
    TcpSocket s;
    EXPECT_FALSE(s.Connect("127.0.0.2", proxy->LocalPort()));
}

TEST_F(ProxyTest, StoppingTheWorkersEndsAnIdleTunnel)
{
    // The origin waits for a byte that never comes, so the tunnel stays idle until something ends
    // it.
    FakeOrigin silent([](TcpSocket& s) { s.ReceiveExact(1); });
    fakes::TestThreads workers;
    auto proxy = StartMainWith(workers);
    auto client = ConnectTo(*proxy);
    ASSERT_TRUE(client.SendAll("CONNECT origin.test:" + silent.PortText() + " HTTP/1.1\r\n\r\n"));
    const std::string established = "HTTP/1.1 200 Connection established\r\n\r\n";
    EXPECT_EQ(Receive(client, established.size()), established);
    // Only the stop can end the tunnel here; the default timeout is far longer than the test
    // waits.
    workers.StopAll();
    EXPECT_TRUE(fakes::ClosedWithoutData(client));
}

// A server whose accept queue is full never answers a connect: the worker's
// connect to it ends with the stop, not with the relay's timeout.
TEST_F(ProxyTest, StoppingTheWorkersEndsAConnectInProgress)
{
    const fakes::UnansweredPort unanswered;
    // Some kernels complete such connects anyway, and then this test has nothing to show.
    if (!unanswered.Silent())
        GTEST_SKIP() << "this kernel completes connects past a full accept queue";

    fakes::TestThreads workers;
    // With a 120 s timeout, only the stop can end the connect within the 10 s allowed below.
    timeout = 120s;
    auto proxy = StartMainWith(workers);
    auto client = ConnectTo(*proxy);
    ASSERT_TRUE(client.SendAll("GET http://origin.test:" + std::to_string(unanswered.Port()) + "/ HTTP/1.0\r\n\r\n"));
    std::this_thread::sleep_for(200ms); // the worker is in its connect by now
    // StopAll runs on its own thread so the test can measure how long the stop takes and fail if
    // it exceeds 10 s.
    auto stopped = std::async(std::launch::async, [&workers] { workers.StopAll(); });
    EXPECT_EQ(stopped.wait_for(10s), std::future_status::ready);
    EXPECT_TRUE(fakes::ClosedWithoutData(client));
}

} // namespace
} // namespace flickport
