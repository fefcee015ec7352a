#pragma once
// Servers and clients for relay tests, all on loopback: a fake origin that
// counts its connections and records what arrives, a thread set that plays
// the library's worker group, and small client helpers.

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/tcp_listener.h"
#include "platform/tcp_socket.h"
#include "proxy/service_listener.h"

namespace flickport::fakes {

// One HTTP request as the origin received it: the head exactly as sent and
// the body read by its Content-Length.
struct OriginRequest {
    std::string head;
    std::string body;
};

struct OriginReply {
    std::string bytes;
    bool close = false;  // close the connection after the reply
};

class FakeOrigin {
public:
    // Serves each accepted connection with serve, on a thread of its own
    // (an empty serve waits for start()).
    explicit FakeOrigin(std::function<void(TcpSocket&)> serve);
    ~FakeOrigin();

    // An HTTP server: answers every request with reply(request), records them.
    static std::unique_ptr<FakeOrigin> http(std::function<OriginReply(const OriginRequest&)> reply);

    std::uint16_t port() const { return port_; }
    std::string portText() const { return std::to_string(port_); }
    int connections() const { return connections_.load(); }
    std::vector<OriginRequest> requests() const;

private:
    void start();
    void record(OriginRequest r);
    std::function<void(TcpSocket&)> serve_;
    TcpListener listener_;
    std::uint16_t port_ = 0;
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::vector<OriginRequest> requests_;
    std::vector<std::jthread> threads_;
    std::jthread acceptor_;
};

// Worker threads for a listener under test; stopped and joined at the end.
class TestThreads {
public:
    ~TestThreads() { stopAll(); }
    WorkerSpawner spawner();
    void stopAll();

private:
    std::mutex mutex_;
    std::vector<std::jthread> threads_;
};

// A port that was free a moment ago (Bind refuses port 0).
std::string freePortText();

// A client connected to 127.0.0.1:port from the given local address.
TcpSocket clientFrom(const char* localAddress, std::uint16_t port);

// Everything the peer sends until it closes (or the socket's timeout).
std::string readUntilClose(TcpSocket& s);

// True when the peer closes without sending anything more.
bool closedWithoutData(TcpSocket& s);

} // namespace flickport::fakes
