#include "testing/fake_origin.h"

#include <stdexcept>

#include "base/ascii_case.h"
#include "http/head_reader.h"

namespace flickport::fakes {

using namespace std::chrono_literals;

// For "GET /a HTTP/1.1\r\n" the target is "/a". With no CRLF, lineEnd is npos and spaces anywhere
// count.
std::string OriginRequest::Target() const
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

std::string OriginRequest::Header(std::string_view name) const
{
    // Skips the first line, then looks at one header line per pass. The loop ends when no CRLF
    // follows or when CRLF ends the head.
    for (auto at = head.find("\r\n"); at != std::string::npos && at + 2 < head.size();) {
        const auto begin = at + 2;
        const auto end = head.find("\r\n", begin);
        const std::string_view line(head.data() + begin, (end == std::string::npos ? head.size() : end) - begin);
        // The colon must follow the name directly, so "Host :" does not match, and neither does a
        // longer name that merely starts with name.
        if (line.size() > name.size() && line[name.size()] == ':' && StartsWithNoCase(line, name)) {
            // Only spaces are skipped, not tabs.
            const auto value = line.find_first_not_of(' ', name.size() + 1);
            return value == std::string_view::npos ? std::string() : std::string(line.substr(value));
        }
        at = end;
    }
    return {};
}

FakeOrigin::FakeOrigin(Serve serve) : serve_(std::move(serve))
{
    // Throws, so no object exists without a listening port.
    if (!listener_.BindEphemeral("127.0.0.1") || !listener_.Listen())
        throw std::runtime_error("fake origin cannot listen");
    port_ = listener_.LocalPort();
    // With an empty serve no thread starts. Http sets serve_ first and then calls Start.
    if (serve_)
        Start();
}

void FakeOrigin::Start()
{
    acceptor_ = std::jthread([this](std::stop_token stop) {
        while (!stop.stop_requested()) {
            // The short wait lets the loop see a stop request within about 50ms.
            auto fd = listener_.AcceptWithin(50ms);
            if (!fd)
                continue;
            ++connections_;
            // Shared so that the serving lambda and its stop callback both reach the socket.
            auto shared = std::make_shared<TcpSocket>(std::move(*fd));
            shared->SetTimeout(5000ms);
            // threads_ is guarded because the destructor swaps it out under the same lock.
            std::lock_guard lock(mutex_);
            threads_.emplace_back([this, shared](std::stop_token threadStop) {
                {
                    // A stop request from the destructor shuts the socket down, so a blocked
                    // serve_ returns. The callback's scope ends before Close, so the shutdown
                    // cannot overlap the close.
                    std::stop_callback onStop(threadStop, [shared] { shared->ShutdownBoth(); });
                    serve_(*shared);
                }
                shared->Close();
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
    // Swapped out so the joins happen without mutex_, which exiting threads take to count
    // themselves closed or to record.
    std::vector<std::jthread> threads;
    {
        std::lock_guard lock(mutex_);
        threads.swap(threads_);
    }
    threads.clear(); // each stopped and joined outside the lock that Record() takes
}

std::unique_ptr<FakeOrigin> FakeOrigin::Http(Answer answer)
{
    // serve_ is null at construction, so no connection is served before it is set. self stays
    // valid because the destructor joins every thread first.
    auto origin = std::make_unique<FakeOrigin>(nullptr);
    FakeOrigin* self = origin.get();
    origin->serve_ = [self, answer = std::move(answer)](TcpSocket& s) {
        for (;;) {
            OriginRequest r;
            std::int64_t length = 0;
            // Each line gets its CRLF back, so the head ends with the blank line. With several
            // Content-Length lines, the last one counts.
            for (;;) {
                auto line = s.ReceiveLine();
                if (!line)
                    return;
                r.head += *line + "\r\n";
                if (line->empty())
                    break;
                if (StartsWithNoCase(*line, "Content-Length:"))
                    length = ContentLengthValue(*line, HttpReading::protocol);
            }
            // With no Content-Length, or a value of 0 or less, no body is read.
            if (length > 0) {
                auto body = s.ReceiveExact(std::size_t(length));
                if (!body)
                    return;
                r.body = *body;
            }
            // Recorded before answer runs, so a test sees the request even while its answer is
            // held.
            self->Record(r);
            const OriginReply reply = answer(r);
            // The connection ends on a failed send or when the reply asks to close. Otherwise the
            // loop reads the next request on it.
            if (!s.SendAll(reply.bytes) || (reply.rest && !s.SendAll(reply.rest())) || reply.close)
                return;
        }
    };
    origin->Start();
    return origin;
}

std::string FakeOrigin::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + PortText() + path;
}

void FakeOrigin::Record(OriginRequest r)
{
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(std::move(r));
    }
    changed_.notify_all();
}

std::vector<OriginRequest> FakeOrigin::Requests() const
{
    std::lock_guard lock(mutex_);
    return requests_;
}

std::vector<std::string> FakeOrigin::Heads() const
{
    std::vector<std::string> heads;
    for (auto& r : Requests())
        heads.push_back(std::move(r.head));
    return heads;
}

// The predicate is tested under the lock at the start and after each change, so requests recorded
// before the call count.
bool FakeOrigin::WaitForRequests(const std::function<bool(const std::vector<OriginRequest>&)>& seen,
                                 std::chrono::milliseconds wait)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, wait, [&] { return seen(requests_); });
}

bool FakeOrigin::WaitForClosedConnections(int count, std::chrono::milliseconds wait)
{
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, wait, [&] { return closed_ >= count; });
}

} // namespace flickport::fakes
