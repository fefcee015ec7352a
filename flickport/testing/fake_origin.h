#pragma once
// An origin server on 127.0.0.1 for tests: each accepted connection is
// served on a thread of its own, either by the test's raw handler or as HTTP
// answered request by request, every request recorded.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "sockets/tcp_listener.h"
#include "sockets/tcp_socket.h"

namespace flickport::fakes {

// One HTTP request as the origin received it: the head exactly as sent and
// the body read by its Content-Length.
struct OriginRequest {
    std::string head;
    std::string body;

    // The request target of the first line ("/path?query"); empty when the
    // line has no target.
    std::string Target() const;
    // The value of the first header field of that name (any case), without
    // its leading blanks; empty when there is none.
    std::string Header(std::string_view name) const;
};

struct OriginReply {
    std::string bytes;
    bool close = false; // close the connection after the reply
    // Called once `bytes` went out; what it returns goes after them, so a
    // test can hold the rest of a reply back.
    std::function<std::string()> rest = {};
};

class FakeOrigin {
public:
    using Serve = std::function<void(TcpSocket&)>;
    using Answer = std::function<OriginReply(const OriginRequest&)>;

    // Serves each accepted connection with serve (an empty serve waits for
    // Start()).
    explicit FakeOrigin(Serve serve);
    ~FakeOrigin();
    FakeOrigin(const FakeOrigin&) = delete;
    FakeOrigin& operator=(const FakeOrigin&) = delete;

    // An HTTP server: answers every request with answer(request), records
    // them first (so a test sees a request whose answer is still held).
    static std::unique_ptr<FakeOrigin> Http(Answer answer);

    std::uint16_t Port() const { return port_; }
    std::string PortText() const { return std::to_string(port_); }
    // "http://127.0.0.1:port" followed by path.
    std::string Url(const std::string& path) const;
    int Connections() const { return connections_.load(); }
    // True once count connections were served and closed by this side,
    // false when wait passes first.
    bool WaitForClosedConnections(int count, std::chrono::milliseconds wait);
    std::vector<OriginRequest> Requests() const;
    // The recorded request heads in order.
    std::vector<std::string> Heads() const;
    // True once seen(requests so far) holds, false when wait passes first.
    bool WaitForRequests(const std::function<bool(const std::vector<OriginRequest>&)>& seen,
                         std::chrono::milliseconds wait);

private:
    void Start();
    void Record(OriginRequest r);
    Serve serve_;
    TcpListener listener_;
    std::uint16_t port_ = 0;
    std::atomic<int> connections_{0};
    mutable std::mutex mutex_;
    std::condition_variable changed_; // a request recorded or a connection closed
    int closed_ = 0;
    std::vector<OriginRequest> requests_;
    std::vector<std::jthread> threads_;
    std::jthread acceptor_;
};

} // namespace flickport::fakes
