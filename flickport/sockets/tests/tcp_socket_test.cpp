/*
 * Exercises TcpSocket and TcpListener over real loopback connections. Most tests start from
 * ConnectedPair, a client socket and a server socket joined through a listener on a port the
 * system chose, and then drive one behaviour. The behaviours are line splitting, exact counts
 * across the buffer, timeouts, closes, sends that do not wait, waits on two sockets, wakes by
 * shutdown or stop request, peer addresses, dialers with filters, rebinding, putting bytes back,
 * and moving bodies. Helper threads sleep briefly before they send or stop, so the call under test
 * is already waiting.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <functional>
#include <optional>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

#include "sockets/tcp_listener.h"
#include "sockets/tcp_socket.h"
#include "testing/fake_dialers.h"

namespace flickport {
namespace {

using namespace std::chrono_literals;

struct Pair {
    TcpSocket client;
    TcpSocket server;
};

// Connect returns before the accept because the handshake completes in the listen backlog. The
// listener ends with this function; the accepted connection outlives it. The 2 s timeouts keep a
// hung case short.
Pair ConnectedPair()
{
    TcpListener listener;
    EXPECT_TRUE(listener.BindEphemeral("127.0.0.1"));
    EXPECT_TRUE(listener.Listen());
    Pair p;
    EXPECT_TRUE(p.client.Connect("127.0.0.1", listener.LocalPort()));
    auto accepted = listener.AcceptWithin(5000ms);
    EXPECT_TRUE(accepted);
    p.server = TcpSocket(std::move(*accepted));
    p.client.SetTimeout(2000ms);
    p.server.SetTimeout(2000ms);
    return p;
}

TEST(TcpSocket, LinesEndWithLfOrCrLf)
{
    auto p = ConnectedPair();
    // The CR LF after "two\n" makes an empty line, "three\rstill" keeps a CR that is not followed
    // by LF, and "last" never gets an LF.
    ASSERT_TRUE(p.client.SendAll("one\r\ntwo\n\r\nthree\rstill\nlast"));
    EXPECT_EQ(p.server.ReceiveLine(), "one");
    EXPECT_EQ(p.server.ReceiveLine(), "two");
    EXPECT_EQ(p.server.ReceiveLine(), "");
    EXPECT_EQ(p.server.ReceiveLine(), "three\rstill");
    EXPECT_FALSE(p.server.Failed());
    p.client.Close();
    EXPECT_EQ(p.server.ReceiveLine(), std::nullopt) << "a line cut by the close is no line";
    EXPECT_TRUE(p.server.Failed());
}

TEST(TcpSocket, ExactCountTakesBufferedBytesFirst)
{
    auto p = ConnectedPair();
    ASSERT_TRUE(p.client.SendAll("head\nABCDEFGHIJ"));
    ASSERT_EQ(p.server.ReceiveLine(), "head");
    // The 12-byte read below first takes whatever of "EFGHIJ" is already buffered, then receives
    // until the late "KLMNOP" completes the count.
    EXPECT_EQ(p.server.ReceiveExact(4), "ABCD");
    std::thread late([&] {
        std::this_thread::sleep_for(20ms);
        p.client.SendAll("KLMNOP");
    });
    EXPECT_EQ(p.server.ReceiveExact(12), "EFGHIJKLMNOP");
    late.join();
}

TEST(TcpSocket, ReceiveTimesOutAndMarksFailure)
{
    auto p = ConnectedPair();
    p.server.SetTimeout(50ms);
    // Nothing was sent, so the 50 ms wait runs out.
    EXPECT_EQ(p.server.ReceiveLine(), std::nullopt);
    EXPECT_TRUE(p.server.Failed());
    // The mark stays set, and this read also waits out its timeout because nothing arrives.
    EXPECT_EQ(p.server.ReceiveExact(1), std::nullopt);
}

TEST(TcpSocket, ReceiveSomeReportsThePeersClose)
{
    auto p = ConnectedPair();
    ASSERT_TRUE(p.client.SendAll("xyz"));
    char buf[16];
    auto n = p.server.ReceiveSome(buf);
    ASSERT_TRUE(n);
    EXPECT_EQ(std::string(buf, *n), "xyz");
    p.client.Close();
    // After the peer's close, recv gives 0, which ReceiveSome reports as nullopt.
    EXPECT_EQ(p.server.ReceiveSome(buf), std::nullopt);
}

TEST(TcpSocket, SendToAClosedPeerFailsWithoutSignal)
{
    auto p = ConnectedPair();
    p.server.Close();
    const std::string block(1 << 20, 'x');
    bool ok = true;
    // The first megabytes may still fit the kernel's buffers; a later send meets the closed peer
    // and must fail instead of raising SIGPIPE.
    for (int i = 0; i < 8 && ok; ++i)
        ok = p.client.SendAll(block);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(p.client.Failed());
}

// A peer that reads nothing fills the kernel's buffers: SendSome then takes
// nothing and does not wait; a peer gone makes it fail.
TEST(TcpSocket, SendSomeNeverWaits)
{
    auto p = ConnectedPair();
    p.client.SetTimeout(kDefaultSocketTimeout); // a wait would hang the test
    const std::string block(1 << 20, 'x');
    std::size_t total = 0;
    std::optional<std::size_t> sent;
    // Sends until the kernel takes nothing (0) or an error comes (nullopt).
    while ((sent = p.client.SendSome(block)) && *sent > 0)
        total += *sent;
    // Ending on 0 rather than nullopt shows that the full buffer was not treated as an error.
    EXPECT_EQ(sent, 0u);
    EXPECT_GT(total, 0u);
    EXPECT_FALSE(p.client.Failed());

    p.server.Close();
    // Keeps sending into the closed peer until an error comes back.
    while ((sent = p.client.SendSome(block))) {
    }
    EXPECT_TRUE(p.client.Failed());
}

TEST(TcpSocket, WaitEitherSeesBufferedDataAndEachSide)
{
    auto a = ConnectedPair();
    auto b = ConnectedPair();
    // Nothing was sent to either server, so the 30 ms pass and nullopt comes back.
    EXPECT_EQ(WaitEitherReadable(a.server, b.server, 30ms), std::nullopt);

    ASSERT_TRUE(b.client.SendAll("x"));
    auto r = WaitEitherReadable(a.server, b.server, 2000ms);
    ASSERT_TRUE(r);
    EXPECT_FALSE(r->first);
    EXPECT_TRUE(r->second);

    ASSERT_TRUE(a.client.SendAll("line\nrest"));
    ASSERT_EQ(a.server.ReceiveLine(), "line");
    // A wait of 0 ms still reports the first side, because "rest" is already buffered and no poll
    // is needed.
    r = WaitEitherReadable(a.server, b.server, 0ms);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->first) << "buffered bytes count as readable";
    EXPECT_EQ(a.server.TakeBuffered(), "rest");
}

TEST(TcpSocket, ShutdownWakesABlockedReader)
{
    auto p = ConnectedPair();
    p.server.SetTimeout(10000ms);
    std::thread stopper([&] {
        std::this_thread::sleep_for(30ms);
        // The shutdown makes the blocked ReceiveLine return nullopt long before its 10 s timeout.
        p.server.ShutdownBoth();
    });
    EXPECT_EQ(p.server.ReceiveLine(), std::nullopt);
    stopper.join();
}

TEST(TcpSocket, AStopRequestEndsEveryWaitOfItsSocket)
{
    // Each entry runs one waiting call on a fresh pair with nothing sent, so only the stop or the
    // 60 s timeout can end it. The server comes first in WaitEitherReadable because only the first
    // socket's stop wake is polled.
    const std::vector<std::pair<const char*, std::function<bool(Pair&)>>> waits = {
        {"ReceiveLine", [](Pair& p) { return p.server.ReceiveLine().has_value(); }},
        {"ReceiveExact", [](Pair& p) { return p.server.ReceiveExact(4).has_value(); }},
        {"MoveExactTo", [](Pair& p) { return p.server.MoveExactTo(p.client, 4); }},
        {"WaitEitherReadable", [](Pair& p) { return WaitEitherReadable(p.server, p.client, 60000ms).has_value(); }},
    };
    for (const auto& [name, wait] : waits) {
        auto p = ConnectedPair();
        p.server.SetTimeout(60000ms);
        std::stop_source stop;
        // Only the server gets the stop wake; MoveExactTo polls that wake too, since the server is
        // its source.
        p.server.SetStopWake(StopWake::For(stop.get_token()));
        std::thread stopper([&] {
            std::this_thread::sleep_for(30ms);
            stop.request_stop();
        });
        const auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(wait(p)) << name;
        // Ending in under 10 s shows that the stop, not the 60 s timeout, ended the wait.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << name << " waited for its timeout";
        stopper.join();
    }
}

TEST(TcpSocket, PeerAddressIsTheClientsAddress)
{
    TcpListener listener;
    ASSERT_TRUE(listener.BindEphemeral("127.0.0.1"));
    ASSERT_TRUE(listener.Listen());
    // A client bound to 127.0.0.2 plays another machine.
    UniqueFd raw(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const auto from = NumericEndpoint("127.0.0.2", 0);
    // Binding before connect fixes the client's source address, which the server should then see.
    ASSERT_EQ(::bind(raw.Get(), from->Address(), from->length), 0);
    const auto to = NumericEndpoint("127.0.0.1", listener.LocalPort());
    ASSERT_EQ(::connect(raw.Get(), to->Address(), to->length), 0);
    auto accepted = listener.AcceptWithin(2000ms);
    ASSERT_TRUE(accepted);
    EXPECT_EQ(TcpSocket(std::move(*accepted)).PeerAddress(), "127.0.0.2");
}

TEST(TcpSocket, ConnectThroughADialerAndItsFilter)
{
    TcpListener listener;
    ASSERT_TRUE(listener.BindEphemeral("127.0.0.1"));
    ASSERT_TRUE(listener.Listen());
    // The test expects "ORIGIN.test" below to reach the address mapped for "origin.test", and an
    // unmapped name to reach nothing.
    const fakes::HostMapDialer dialer{{"origin.test", "127.0.0.1"}};

    TcpSocket s;
    EXPECT_TRUE(s.Connect("ORIGIN.test", listener.LocalPort(), {&dialer, {}}));
    EXPECT_TRUE(s.IsOpen());
    // A failed connect leaves the socket closed and marked as failed.
    EXPECT_FALSE(s.Connect("unknown.test", listener.LocalPort(), {&dialer, {}}));
    EXPECT_TRUE(s.Failed());
    EXPECT_FALSE(s.IsOpen());
    const auto notLocal = [](const Endpoint& e) { return !IsLocalOnlyAddress(e); };
    EXPECT_FALSE(s.Connect("origin.test", listener.LocalPort(), {&dialer, notLocal}));
    EXPECT_TRUE(s.Connect("origin.test", listener.LocalPort(), {&dialer, {}}));
    EXPECT_FALSE(s.Failed()) << "a new connection clears the failure mark";
}

TEST(TcpSocket, ConnectToAClosedPortFails)
{
    TcpListener listener;
    ASSERT_TRUE(listener.BindEphemeral("127.0.0.1"));
    const auto port = listener.LocalPort();
    // The port was bound but never listened on; once it is closed, a connect there is refused.
    listener.Close();
    TcpSocket s;
    EXPECT_FALSE(s.Connect("127.0.0.1", port));
}

TEST(TcpListener, BindRefusesBadPortTextAndRebindsAtOnce)
{
    TcpListener l;
    // Each text is refused by ParsePortText before any socket is made.
    for (const char* bad : {"", "0", "70000", "12a", "-5"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(l.Bind("127.0.0.1", bad));
    }
    ASSERT_TRUE(l.BindEphemeral("127.0.0.1"));
    ASSERT_TRUE(l.Listen());
    const auto port = std::to_string(l.LocalPort());
    {
        TcpSocket c;
        ASSERT_TRUE(c.Connect("127.0.0.1", l.LocalPort()));
        auto a = l.AcceptWithin(2000ms);
        ASSERT_TRUE(a);
        TcpSocket served(std::move(*a));
        // served is destroyed before c, so the server side closes first and its port may stay in
        // TIME_WAIT; SO_REUSEADDR lets the new bind below take it anyway.
        served.SendAll("bye");
    }
    l.Close();
    TcpListener again;
    EXPECT_TRUE(again.Bind("127.0.0.1", port)) << "SO_REUSEADDR lets a stopped proxy bind again";
    // again was bound but never listened, so no connection arrives and nullopt comes back.
    EXPECT_EQ(again.AcceptWithin(10ms), std::nullopt);
}

TEST(TcpSocket, UnreceivedBytesComeFirst)
{
    auto p = ConnectedPair();
    ASSERT_TRUE(p.client.SendAll("FLVbody\nline\n"));
    ASSERT_EQ(p.server.ReceiveExact(3), "FLV");
    // The three taken bytes go back in front, so the whole line is read.
    p.server.Unreceive("FLV");
    EXPECT_EQ(p.server.ReceiveLine(), "FLVbody");
    p.server.Unreceive("ab");
    // "ab" goes before the remaining "line\n", and ReceiveExact counts the LF as an ordinary byte.
    EXPECT_EQ(p.server.ReceiveExact(7), "abline\n");
}

TEST(TcpSocket, LinesArrivingInPiecesAfterTheBufferDrained)
{
    auto p = ConnectedPair();
    ASSERT_TRUE(p.client.SendAll("first\n"));
    ASSERT_EQ(p.server.ReceiveLine(), "first");
    std::thread pieces([&] {
        // The pieces split CR from LF and run one line into the next send, so the search must
        // resume across several Fills and still strip the CR.
        for (const char* piece : {"sec", "ond\r", "\nthird", "\n"}) {
            std::this_thread::sleep_for(10ms);
            p.client.SendAll(piece);
        }
    });
    // Reading "first" drained the buffer, so it starts again from empty before these pieces
    // arrive.
    EXPECT_EQ(p.server.ReceiveLine(), "second");
    EXPECT_EQ(p.server.ReceiveLine(), "third");
    pieces.join();
}

} // namespace
} // namespace flickport

namespace flickport {
namespace {

TEST(TcpSocket, MoveExactPassesBufferedThenSplicedBytes)
{
    auto in = ConnectedPair();
    auto out = ConnectedPair();
    // 300000 bytes is more than four 64 KiB blocks, so the move takes several steps. Byte values
    // cycling through i % 253 make a misplaced byte show.
    std::string body(300000, '\0');
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = char(i % 253);
    // The writer has its own thread because SendAll of a body this size waits until MoveExactTo
    // drains it; the reader below has its own thread for the same reason on the other side.
    std::thread writer([&] { in.client.SendAll("head\n" + body + "tail"); });
    ASSERT_EQ(in.server.ReceiveLine(), "head");
    std::string received;
    std::thread reader([&] { received = out.client.ReceiveExact(body.size()).value_or(""); });
    EXPECT_TRUE(in.server.MoveExactTo(out.server, body.size()));
    writer.join();
    reader.join();
    EXPECT_EQ(received, body);
    // Whether "tail" was buffered or still in the socket, it must still be there, since
    // MoveExactTo takes exactly the count.
    EXPECT_EQ(in.server.ReceiveExact(4), "tail") << "nothing past the count was taken";
}

TEST(TcpSocket, MoveExactFailsOnAnEarlyClose)
{
    auto in = ConnectedPair();
    auto out = ConnectedPair();
    ASSERT_TRUE(in.client.SendAll("short"));
    in.client.Close();
    // Only 5 of the 100 bytes come before the close, so the source is marked and the target is
    // not.
    EXPECT_FALSE(in.server.MoveExactTo(out.server, 100));
    EXPECT_TRUE(in.server.Failed());
    EXPECT_FALSE(out.server.Failed());
    out.server.Close();
    auto again = ConnectedPair();
    ASSERT_TRUE(again.client.SendAll("abc"));
    // Whether "abc" is already buffered or still in the socket, the closed target makes the move
    // fail.
    EXPECT_FALSE(again.server.MoveExactTo(out.server, 3)) << "a closed target fails";
}

} // namespace
} // namespace flickport
