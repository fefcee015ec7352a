#include "testing/fake_origin.h"

#include <stdexcept>

#include "platform/ascii_case.h"
#include "proxy/http_rules.h"

namespace flickport::fakes {

using namespace std::chrono_literals;

std::string OriginRequest::target() const
{
    const auto lineEnd = head.find("\r\n");
    const auto first = head.find(' ');
    if (first == std::string::npos || first > lineEnd)
        return {};
    const auto second = head.find(' ', first + 1);
    if (second == std::string::npos || second > lineEnd)
        return {};
    return head.substr(first + 1, second - first - 1);
}

std::string OriginRequest::header(std::string_view name) const
{
    for (auto at = head.find("\r\n"); at != std::string::npos && at + 2 < head.size();) {
        const auto begin = at + 2;
        const auto end = head.find("\r\n", begin);
        const std::string_view line(head.data() + begin, (end == std::string::npos ? head.size() : end) - begin);
        if (line.size() > name.size() && line[name.size()] == ':' && StartsWithNoCase(line, name)) {
            const auto value = line.find_first_not_of(' ', name.size() + 1);
            return value == std::string_view::npos ? std::string() : std::string(line.substr(value));
        }
        at = end;
    }
    return {};
}

FakeOrigin::FakeOrigin(Serve serve) : serve_(std::move(serve))
{
    if (!listener_.bindEphemeral("127.0.0.1") || !listener_.listen())
        throw std::runtime_error("fake origin cannot listen");
    port_ = listener_.localPort();
    if (serve_)
        start();
}

void FakeOrigin::start()
{
    acceptor_ = std::jthread([this](std::stop_token stop) {
        while (!stop.stop_requested()) {
            auto fd = listener_.acceptWithin(50ms);
            if (!fd)
                continue;
            ++connections_;
            auto shared = std::make_shared<TcpSocket>(std::move(*fd));
            shared->setTimeout(5000ms);
            std::lock_guard lock(mutex_);
            threads_.emplace_back([this, shared](std::stop_token threadStop) {
                {
                    std::stop_callback onStop(threadStop, [shared] { shared->shutdownBoth(); });
                    serve_(*shared);
                }
                shared->close();
                {
                    std::lock_guard closedLock(mutex_);
                    ++closed_;
                }
                changed_.notify_all();
            });
        }
    });
}

FakeOrigin::~FakeOrigin()
{
    acceptor_.request_stop();
    if (acceptor_.joinable())
        acceptor_.join();
    std::vector<std::jthread> threads;
    {
        std::lock_guard lock(mutex_);
        threads.swap(threads_);
    }
    threads.clear();  // each stopped and joined outside the lock that record() takes
}

std::unique_ptr<FakeOrigin> FakeOrigin::http(Answer answer)
{
    auto origin = std::make_unique<FakeOrigin>(nullptr);
    FakeOrigin* self = origin.get();
    origin->serve_ = [self, answer = std::move(answer)](TcpSocket& s) {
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
                if (StartsWithNoCase(*line, "Content-Length:"))
                    length = lengthAfterColon(*line);
            }
            if (length > 0) {
                auto body = s.receiveExact(std::size_t(length));
                if (!body)
                    return;
                r.body = *body;
            }
            self->record(r);
            const OriginReply reply = answer(r);
            if (!s.sendAll(reply.bytes) || reply.close)
                return;
        }
    };
    origin->start();
    return origin;
}

std::string FakeOrigin::url(const std::string& path) const
{
    return "http://127.0.0.1:" + portText() + path;
}

void FakeOrigin::record(OriginRequest r)
{
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(r));
    }
    changed_.notify_all();
}

std::vector<OriginRequest> FakeOrigin::requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::string> FakeOrigin::heads() const
{
    std::vector<std::string> heads;
    for (auto& r : requests())
        heads.push_back(std::move(r.head));
    return heads;
}

bool FakeOrigin::waitForRequests(const std::function<bool(const std::vector<OriginRequest>&)>& seen,
                                 std::chrono::milliseconds wait)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, wait, [&] { return seen(requests_); });
}

bool FakeOrigin::waitForClosedConnections(int count, std::chrono::milliseconds wait)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, wait, [&] { return closed_ >= count; });
}

} // namespace flickport::fakes
