/*
 * Exercises TcpSocket and TcpListener over loopback connections: how lines split on LF and CR LF,
 * how buffered bytes are used before the socket is read, and how timeouts, peer closes, shutdowns
 * and stop requests end a wait and set the failure mark. Most tests start from connectedPair,
 * which gives two already-connected ends with a 2 s timeout each. Some tests start a second thread
 * that sends late or stops the socket, so that the main thread's call really blocks before it gets
 * data. The last tests cover unreceive and moveExactTo, which passes bytes from one socket to
 * another.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <functional>
#include <stop_token>
#include <thread>
#include <utility>
#include <vector>

#include "platform/tcp_listener.h"
#include "platform/tcp_socket.h"
#include "testing/fake_dialers.h"

namespace flickport {
namespace {

using namespace std::chrono_literals;

// The two ends of one loopback connection: the end that connected and the end the listener
// accepted.
struct Pair {
    TcpSocket client;
    TcpSocket server;
};

// Uses EXPECT rather than ASSERT because the function returns a value, so a failed step is
// reported and the pair is still returned. The listener is destroyed on return, but the accepted
// connection lives on in p.server.
Pair connectedPair()
{
    TcpListener listener;
    EXPECT_TRUE(listener.bindEphemeral("127.0.0.1"));
    EXPECT_TRUE(listener.listen());
    Pair p;
    EXPECT_TRUE(p.client.connect("127.0.0.1", listener.localPort()));
    auto accepted = listener.acceptWithin(5000ms);
    EXPECT_TRUE(accepted);
    p.server = TcpSocket(std::move(*accepted));
    p.client.setTimeout(2000ms);
    p.server.setTimeout(2000ms);
    return p;
}

TEST(TcpSocket, LinesEndWithLfOrCrLf)
{
    auto p = connectedPair();
    // Expected split: "one" ends at CR LF, "two" at LF, the CR LF right after it gives an empty
    // line, and a lone CR does not end a line, so "three\rstill" stays whole. "last" has no line
    // end.
    ASSERT_TRUE(p.client.sendAll("one\r\ntwo\n\r\nthree\rstill\nlast"));
    EXPECT_EQ(p.server.receiveLine(), "one");
    EXPECT_EQ(p.server.receiveLine(), "two");
    EXPECT_EQ(p.server.receiveLine(), "");
    EXPECT_EQ(p.server.receiveLine(), "three\rstill");
    EXPECT_FALSE(p.server.failed());
    p.client.close();
    // "last" is still buffered without a line end when the peer closes, so receiveLine returns
    // nullopt instead of a partial line, and the socket is marked failed.
    EXPECT_EQ(p.server.receiveLine(), std::nullopt) << "a line cut by the close is no line";
    EXPECT_TRUE(p.server.failed());
}

TEST(TcpSocket, ExactCountTakesBufferedBytesFirst)
{
    auto p = connectedPair();
    ASSERT_TRUE(p.client.sendAll("head\nABCDEFGHIJ"));
    ASSERT_EQ(p.server.receiveLine(), "head");
    // receiveLine has already read past "head\n", so these four bytes come from the socket's own
    // buffer.
    EXPECT_EQ(p.server.receiveExact(4), "ABCD");
    // The 20 ms delay means receiveExact(12) must first use the six buffered bytes "EFGHIJ" and
    // then wait on the socket for the six bytes that come later.
    std::thread late([&] {
        std::this_thread::sleep_for(20ms);
        p.client.sendAll("KLMNOP");
    });
    EXPECT_EQ(p.server.receiveExact(12), "EFGHIJKLMNOP");
    late.join();
}

TEST(TcpSocket, ReceiveTimesOutAndMarksFailure)
{
    auto p = connectedPair();
    p.server.setTimeout(50ms);
    // Nothing is sent, so the wait runs out after 50 ms. That yields nullopt and sets the failure
    // mark.
    EXPECT_EQ(p.server.receiveLine(), std::nullopt);
    EXPECT_TRUE(p.server.failed());
    // Once the socket is marked failed, a later receive also yields nullopt.
    EXPECT_EQ(p.server.receiveExact(1), std::nullopt);
}

TEST(TcpSocket, ReceiveSomeReportsThePeersClose)
{
    auto p = connectedPair();
    ASSERT_TRUE(p.client.sendAll("xyz"));
    char buf[16];
    // receiveSome fills up to the 16-byte array and returns how many bytes it got, here 3.
    auto n = p.server.receiveSome(buf);
    ASSERT_TRUE(n);
    EXPECT_EQ(std::string(buf, *n), "xyz");
    p.client.close();
    // A peer close gives nullopt, not a count of zero.
    EXPECT_EQ(p.server.receiveSome(buf), std::nullopt);
}

TEST(TcpSocket, SendToAClosedPeerFailsWithoutSignal)
{
    auto p = connectedPair();
    p.server.close();
    // The first 1 MiB blocks may still fit into kernel buffers before the reset is seen, so up to
    // eight sends are tried and the loop stops at the first failure. If SIGPIPE were raised, its
    // default action would end the whole test process.
    const std::string block(1 << 20, 'x');
    bool ok = true;
    for (int i = 0; i < 8 && ok; ++i)
        ok = p.client.sendAll(block);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(p.client.failed());
}

TEST(TcpSocket, WaitEitherSeesBufferedDataAndEachSide)
{
    auto a = connectedPair();
    auto b = connectedPair();
    // Neither server end has data, so the 30 ms wait yields nullopt.
    EXPECT_EQ(waitEitherReadable(a.server, b.server, 30ms), std::nullopt);

    ASSERT_TRUE(b.client.sendAll("x"));
    auto r = waitEitherReadable(a.server, b.server, 2000ms);
    ASSERT_TRUE(r);
    // In the result, first belongs to the first socket passed (a.server) and second to the other
    // (b.server).
    EXPECT_FALSE(r->first);
    EXPECT_TRUE(r->second);

    ASSERT_TRUE(a.client.sendAll("line\nrest"));
    ASSERT_EQ(a.server.receiveLine(), "line");
    // With a 0 ms timeout only data that is already there can count, and "rest" sits in a.server's
    // buffer after receiveLine.
    r = waitEitherReadable(a.server, b.server, 0ms);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->first) << "buffered bytes count as readable";
    EXPECT_EQ(a.server.takeBuffered(), "rest");
}

TEST(TcpSocket, ShutdownWakesABlockedReader)
{
    auto p = connectedPair();
    // A 10 s timeout ensures that only the shutdownBoth from the other thread can end this wait
    // quickly.
    p.server.setTimeout(10000ms);
    std::thread stopper([&] {
        std::this_thread::sleep_for(30ms);
        p.server.shutdownBoth();
    });
    EXPECT_EQ(p.server.receiveLine(), std::nullopt);
    stopper.join();
}

TEST(TcpSocket, AStopRequestEndsEveryWaitOfItsSocket)
{
    // One blocking call per entry. Each returns true only if its wait succeeds, so a stop must
    // make each of them return false.
    const std::vector<std::pair<const char*, std::function<bool(Pair&)>>> waits = {
        {"receiveLine", [](Pair& p) { return p.server.receiveLine().has_value(); }},
        {"receiveExact", [](Pair& p) { return p.server.receiveExact(4).has_value(); }},
        {"moveExactTo", [](Pair& p) { return p.server.moveExactTo(p.client, 4); }},
        {"waitEitherReadable", [](Pair& p) { return waitEitherReadable(p.server, p.client, 60000ms).has_value(); }},
    };
    for (const auto& [name, wait] : waits) {
        auto p = connectedPair();
        p.server.setTimeout(60000ms);
        std::stop_source stop;
        // Ties this socket's waits to the token, so that request_stop wakes them.
        p.server.setStopWake(StopWake::For(stop.get_token()));
        std::thread stopper([&] {
            std::this_thread::sleep_for(30ms);
            stop.request_stop();
        });
        const auto started = std::chrono::steady_clock::now();
        EXPECT_FALSE(wait(p)) << name;
        // The timeout is 60 s, so returning in under 10 s shows that the stop request, not the
        // timeout, ended the wait.
        EXPECT_LT(std::chrono::steady_clock::now() - started, 10s) << name << " waited for its timeout";
        stopper.join();
    }
}

TEST(TcpSocket, PeerAddressIsTheClientsAddress)
{
    TcpListener listener;
    ASSERT_TRUE(listener.bindEphemeral("127.0.0.1"));
    ASSERT_TRUE(listener.listen());
    // A client bound to 127.0.0.2 plays another machine.
    UniqueFd raw(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    // Port 0 lets the system pick the client's port. Only the source address matters here.
    const auto from = numericEndpoint("127.0.0.2", 0);
    ASSERT_EQ(::bind(raw.get(), from->address(), from->length), 0);
    const auto to = numericEndpoint("127.0.0.1", listener.localPort());
    ASSERT_EQ(::connect(raw.get(), to->address(), to->length), 0);
    auto accepted = listener.acceptWithin(2000ms);
    ASSERT_TRUE(accepted);
    // peerAddress gives the numeric text of the address the client bound, not the listener's own
    // address.
    EXPECT_EQ(TcpSocket(std::move(*accepted)).peerAddress(), "127.0.0.2");
}

TEST(TcpSocket, ConnectThroughADialerAndItsFilter)
{
    TcpListener listener;
    ASSERT_TRUE(listener.bindEphemeral("127.0.0.1"));
    ASSERT_TRUE(listener.listen());
    const fakes::HostMapDialer dialer{{"origin.test", "127.0.0.1"}};

    TcpSocket s;
    // The dialer's map holds "origin.test", so this test expects host lookup to ignore case.
    EXPECT_TRUE(s.connect("ORIGIN.test", listener.localPort(), {&dialer, {}}));
    EXPECT_TRUE(s.isOpen());
    // A failed connect marks the socket failed and also leaves it closed, so the earlier
    // connection is gone.
    EXPECT_FALSE(s.connect("unknown.test", listener.localPort(), {&dialer, {}}));
    EXPECT_TRUE(s.failed());
    EXPECT_FALSE(s.isOpen());
    const auto notLocal = [](const Endpoint& e) { return !isLocalOnlyAddress(e); };
    EXPECT_FALSE(s.connect("origin.test", listener.localPort(), {&dialer, notLocal}));
    EXPECT_TRUE(s.connect("origin.test", listener.localPort(), {&dialer, {}}));
    // Reconnecting without a filter clears the failure mark that the two refused connects had set.
    EXPECT_FALSE(s.failed()) << "a new connection clears the failure mark";
}

TEST(TcpSocket, ConnectToAClosedPortFails)
{
    TcpListener listener;
    ASSERT_TRUE(listener.bindEphemeral("127.0.0.1"));
    const auto port = listener.localPort();
    // The listener never listened and is now closed, so nothing accepts on that port and the
    // connect is refused.
    listener.close();
    TcpSocket s;
    EXPECT_FALSE(s.connect("127.0.0.1", port));
}

TEST(TcpListener, BindRefusesBadPortTextAndRebindsAtOnce)
{
    TcpListener l;
    // Each must be refused: empty text, zero, a number above 65535, trailing letters and a sign.
    for (const char* bad : {"", "0", "70000", "12a", "-5"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(l.bind("127.0.0.1", bad));
    }
    ASSERT_TRUE(l.bindEphemeral("127.0.0.1"));
    ASSERT_TRUE(l.listen());
    const auto port = std::to_string(l.localPort());
    {
        TcpSocket c;
        ASSERT_TRUE(c.connect("127.0.0.1", l.localPort()));
        auto a = l.acceptWithin(2000ms);
        ASSERT_TRUE(a);
        TcpSocket served(std::move(*a));
        served.sendAll("bye");
    }
    l.close();
    TcpListener again;
    EXPECT_TRUE(again.bind("127.0.0.1", port)) << "SO_REUSEADDR lets a stopped proxy bind again";
    // The new listener was bound but never listened, so no connection arrives and the 10 ms wait
    // yields nullopt.
    EXPECT_EQ(again.acceptWithin(10ms), std::nullopt);
}


TEST(TcpSocket, UnreceivedBytesComeFirst)
{
    auto p = connectedPair();
    ASSERT_TRUE(p.client.sendAll("FLVbody\nline\n"));
    ASSERT_EQ(p.server.receiveExact(3), "FLV");
    // unreceive puts the three bytes back in front of the buffered rest, so the next line read
    // sees them again.
    p.server.unreceive("FLV");
    EXPECT_EQ(p.server.receiveLine(), "FLVbody");
    // "ab" goes in front of the buffered "line\n", and 2 + 5 bytes make the 7 that are asked for.
    p.server.unreceive("ab");
    EXPECT_EQ(p.server.receiveExact(7), "abline\n");
}


TEST(TcpSocket, LinesArrivingInPiecesAfterTheBufferDrained)
{
    auto p = connectedPair();
    ASSERT_TRUE(p.client.sendAll("first\n"));
    ASSERT_EQ(p.server.receiveLine(), "first");
    std::thread pieces([&] {
        // The CR and its LF come in separate sends, so the reader must hold "ond\r" until the LF
        // arrives. The line "second" comes out without the CR.
        for (const char* piece : {"sec", "ond\r", "\nthird", "\n"}) {
            std::this_thread::sleep_for(10ms);
            p.client.sendAll(piece);
        }
    });
    EXPECT_EQ(p.server.receiveLine(), "second");
    EXPECT_EQ(p.server.receiveLine(), "third");
    pieces.join();
}

} // namespace
} // namespace flickport

namespace flickport {
namespace {

TEST(TcpSocket, MoveExactPassesBufferedThenSplicedBytes)
{
    auto in = connectedPair();
    auto out = connectedPair();
    // Values i % 253 repeat on a period that fits no power-of-two block size, and they include
    // zero bytes, so a lost, doubled or shifted byte shows up in the comparison.
    std::string body(300000, '\0');
    for (std::size_t i = 0; i < body.size(); ++i)
        body[i] = char(i % 253);
    // The send runs on its own thread because over 300 kB may not fit into the socket buffers, and
    // sendAll would block the thread doing the move.
    std::thread writer([&] { in.client.sendAll("head\n" + body + "tail"); });
    ASSERT_EQ(in.server.receiveLine(), "head");
    std::string received;
    // The reader drains the target at the same time, so moveExactTo does not stall on a full send
    // buffer.
    std::thread reader([&] { received = out.client.receiveExact(body.size()).value_or(""); });
    EXPECT_TRUE(in.server.moveExactTo(out.server, body.size()));
    writer.join();
    reader.join();
    EXPECT_EQ(received, body);
    // After the move, the four bytes "tail" must still be readable from the source.
    EXPECT_EQ(in.server.receiveExact(4), "tail") << "nothing past the count was taken";
}

TEST(TcpSocket, MoveExactFailsOnAnEarlyClose)
{
    auto in = connectedPair();
    auto out = connectedPair();
    ASSERT_TRUE(in.client.sendAll("short"));
    in.client.close();
    // Only 5 of the 100 bytes arrive before the close. The source is marked failed, but the target
    // is not.
    EXPECT_FALSE(in.server.moveExactTo(out.server, 100));
    EXPECT_TRUE(in.server.failed());
    EXPECT_FALSE(out.server.failed());
    out.server.close();
    auto again = connectedPair();
    ASSERT_TRUE(again.client.sendAll("abc"));
    // The source has all 3 bytes, so the failure here can only come from the closed target.
    EXPECT_FALSE(again.server.moveExactTo(out.server, 3)) << "a closed target fails";
}

} // namespace
} // namespace flickport
