// The stand-by answers as a client receives them.
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <functional>
#include <future>
#include <thread>

#include "media/compressed_stored.h"
#include "media/flv_answers.h"
#include "media/placeholder_flv.h"
#include "media/synthetic_flv.h"
#include "sockets/tcp_socket.h"

namespace flickport {
namespace {

using namespace std::chrono_literals;

// Both ends of one connection; the answer is written to the server end.
struct Connection {
    TcpSocket client;
    TcpSocket server;
};

// The two ends of a local stream socket.
Connection Connect()
{
    int fds[2] = {-1, -1};
    // A local socket pair gives two connected ends without a listening port.
    EXPECT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, fds), 0);
    Connection c{TcpSocket(UniqueFd(fds[0])), TcpSocket(UniqueFd(fds[1]))};
    c.client.SetTimeout(5000ms);
    c.server.SetTimeout(5000ms);
    return c;
}

// Everything the answer sent, up to the server's close.
std::string ReceiveAll(TcpSocket& client)
{
    std::string all;
    char buffer[4096];
    // Stops when ReceiveSome yields no count, which the loop takes as the end of the answer.
    while (const auto n = client.ReceiveSome(buffer))
        all.append(buffer, *n);
    return all;
}

// The expected answer head for a body of n bytes, spelled out rather than built with
// FlvResponseHead, so a change there shows up here.
std::string Head(std::size_t n)
{
    return "HTTP/1.1 200 OK\r\nContent-type: video/x-flv\r\nContent-length: " + std::to_string(n) +
           "\r\nCache-Control: no-store, no-cache\r\nPragma: no-cache\r\nExpires: -1\r\n\r\n";
}

TEST(FlvAnswers, StoredVideoWholeToEveryClientAtOnce)
{
    const auto store = MakeStandbyVideoStore();
    std::vector<Connection> connections;
    for (int i = 0; i < 3; ++i)
        connections.push_back(Connect());
    std::vector<std::thread> senders;
    for (auto& c : connections)
        senders.emplace_back([&] {
            SendStoredFlv(c.server, store.Data());
            c.server.Close();
        });
    // Each client must get its own head and then the whole 4365-byte video.
    for (auto& c : connections)
        EXPECT_EQ(ReceiveAll(c.client), Head(4365) + PlaceholderFlv());
    for (auto& t : senders)
        t.join();
}

TEST(FlvAnswers, GeneratedVideoOfTheAskedLength)
{
    const struct {
        std::int64_t seconds;
        std::size_t length;
    } cases[] = {{0, 187}, {90, 5047}, {-3, 187}, {kMaxSyntheticSeconds + 1, 187}};
    for (const auto& c : cases) {
        auto connection = Connect();
        std::thread sender([&] {
            SendSyntheticFlv(connection.server, c.seconds);
            connection.server.Close();
        });
        const std::string got = ReceiveAll(connection.client);
        sender.join();
        ASSERT_TRUE(got.starts_with(Head(c.length))) << c.seconds;
        // The body is what follows the head and must match the announced Content-length exactly.
        EXPECT_EQ(got.size() - Head(c.length).size(), c.length) << c.seconds;
    }
}

TEST(FlvAnswers, AClientThatLeavesEndsTheAnswerQuietly)
{
    // The send timeout is far past the bound, so an answer that waited on the
    // gone client fails here instead of passing late.
    constexpr auto kBound = 10s;
    const auto store = MakeStandbyVideoStore();
    const struct {
        const char* answer;
        std::function<void(TcpSocket&)> send;
    } cases[] = {
        {"generated", [](TcpSocket& s) { SendSyntheticFlv(s, kMaxSyntheticSeconds); }},
        {"stored", [&](TcpSocket& s) { SendStoredFlv(s, store.Data()); }},
    };
    for (const auto& c : cases) {
        auto connection = Connect();
        // The client end is closed before anything is sent, so every send meets a gone peer.
        connection.client.Close();
        connection.server.SetTimeout(60000ms);
        auto answered = std::async(std::launch::async, [&] { c.send(connection.server); });
        ASSERT_EQ(answered.wait_for(kBound), std::future_status::ready) << c.answer;
        // The failed send must show on the server socket.
        EXPECT_TRUE(connection.server.Failed()) << c.answer;
    }
}

} // namespace
} // namespace flickport
