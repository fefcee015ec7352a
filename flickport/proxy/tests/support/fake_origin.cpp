#include "support/fake_origin.h"

#include <sys/socket.h>

#include <chrono>

#include "proxy/http_rules.h"

namespace flickport::fakes {

using namespace std::chrono_literals;

FakeOrigin::FakeOrigin(std::function<void(TcpSocket&)> serve) : serve_(std::move(serve))
{
    // An empty serve leaves the origin unbound with port 0 until start() is called, as http()
    // does.
    if (serve_)
        start();
}

void FakeOrigin::start()
{
    listener_.bindEphemeral("127.0.0.1");
    listener_.listen();
    port_ = listener_.localPort();
    acceptor_ = std::jthread([this](std::stop_token stop) {
        while (!stop.stop_requested()) {
            // The 50 ms bound lets the loop see a stop request instead of blocking in accept.
            auto fd = listener_.acceptWithin(50ms);
            if (!fd)
                continue;
            ++connections_;
            auto shared = std::make_shared<TcpSocket>(std::move(*fd));
            shared->setTimeout(5000ms);
            std::lock_guard lock(mutex_);
            threads_.emplace_back([this, shared](std::stop_token threadStop) {
                // Shutting the socket down on a stop request wakes serve_ out of a blocking read
                // so the thread can be joined.
                std::stop_callback onStop(threadStop, [shared] { shared->shutdownBoth(); });
                serve_(*shared);
            });
        }
    });
}

FakeOrigin::~FakeOrigin()
{
    acceptor_.request_stop();
    acceptor_.join();
    std::lock_guard lock(mutex_);
    threads_.clear();
}

std::unique_ptr<FakeOrigin> FakeOrigin::http(std::function<OriginReply(const OriginRequest&)> reply)
{
    auto origin = std::make_unique<FakeOrigin>(nullptr);
    FakeOrigin* self = origin.get();
    origin->serve_ = [self, reply](TcpSocket& s) {
        for (;;) {
            OriginRequest r;
            std::int64_t length = 0;
            for (;;) {
                auto line = s.receiveLine();
                if (!line)
                    return;
                r.head += *line + "\r\n";
                if (line->empty())
                    break;
                // Only Content-Length is read, so a request without it is taken as bodiless;
                // "Content-Length: 5" reads exactly 5 body bytes.
                if (startsWithNoCase(*line, "Content-Length:"))
                    length = lengthAfterColon(*line);
            }
            if (length > 0) {
                auto body = s.receiveExact(std::size_t(length));
                if (!body)
                    return;
                r.body = *body;
            }
            self->record(r);
            const OriginReply answer = reply(r);
            // A failed send or a reply marked close ends the connection; otherwise the loop reads
            // the next request on it.
            if (!s.sendAll(answer.bytes) || answer.close)
                return;
        }
    };
    origin->start();
    return origin;
}

void FakeOrigin::record(OriginRequest r)
{
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(r));
}

std::vector<OriginRequest> FakeOrigin::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

WorkerSpawner TestThreads::spawner()
{
    return [this](std::function<void(std::stop_token)> body) {
        std::lock_guard lock(mutex_);
        threads_.emplace_back(std::move(body));
        return true;
    };
}

void TestThreads::stopAll()
{
    std::vector<std::jthread> threads;
    {
        std::lock_guard lock(mutex_);
        // The threads are moved out under the lock, all asked to stop, and joined outside the lock
        // when the local vector is destroyed.
        threads.swap(threads_);
    }
    for (auto& t : threads)
        t.request_stop();
}

std::string freePortText()
{
    TcpListener probe;
    probe.bindEphemeral("127.0.0.1");
    return std::to_string(probe.localPort());
}

TcpSocket clientFrom(const char* localAddress, std::uint16_t port)
{
    UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const auto from = numericEndpoint(localAddress, 0);
    const auto to = numericEndpoint("127.0.0.1", port);
    if (::bind(fd.get(), from->address(), from->length) != 0 || ::connect(fd.get(), to->address(), to->length) != 0)
        return TcpSocket{};
    TcpSocket s(std::move(fd));
    s.setTimeout(5000ms);
    return s;
}

std::string readUntilClose(TcpSocket& s)
{
    std::string all;
    char buf[4096];
    while (auto n = s.receiveSome(buf))
        all.append(buf, *n);
    return all;
}

bool closedWithoutData(TcpSocket& s)
{
    char buf[1];
    return s.waitReadable(3000ms) && !s.receiveSome(buf);
}

} // namespace flickport::fakes
