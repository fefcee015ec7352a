#pragma once
// What the relay's fuzz targets share: an upstream server on loopback that
// answers each connection with the input's next answer, a dialer that sends
// every host there, and the run of one input through a relay.
#include <fcntl.h>
#include <fuzzer/FuzzedDataProvider.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "proxy/connection_stopper.h"
#include "proxy/http_relay.h"
#include "sockets/endpoint.h"
#include "sockets/tcp_listener.h"

namespace relay_fuzz {

using namespace flickport;
using namespace std::chrono_literals;

constexpr char kToken[] = "fuzz-lan-token";
constexpr Millis kRelayTimeout = 1000ms;

inline bool SendAllBlocking(int fd, const std::string& bytes)
{
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += std::size_t(n);
    }
    return true;
}

// A server on 127.0.0.1 that answers the k-th connection of the current
// input with that input's k-th answer (nothing beyond the list), closes its
// sending side and reads until the relay closes.
class Upstream {
public:
    Upstream()
    {
        listener_.BindEphemeral("127.0.0.1");
        listener_.Listen();
        thread_ = std::thread([this] { Serve(); });
    }

    std::uint16_t Port() const { return listener_.LocalPort(); }

    void Begin(std::vector<std::string> answers)
    {
        std::lock_guard lock(mutex_);
        answers_ = std::move(answers);
        served_ = 0;
    }

    // Waits until `count` connections of this input were served.
    bool WaitServed(int count)
    {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, 5s, [&] { return served_ >= count; });
    }

private:
    [[noreturn]] void Serve()
    {
        for (;;) {
            auto accepted = listener_.AcceptWithin(1000ms);
            if (!accepted)
                continue;
            const int fd = accepted->Get();
            std::string answer;
            {
                std::lock_guard lock(mutex_);
                if (std::size_t(served_) < answers_.size())
                    answer = answers_[std::size_t(served_)];
            }
            // Blocking from here: the relay reads the answer, then closes.
            ::fcntl(fd, F_SETFL, 0);
            timeval limit{2, 0};
            ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            ::setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &limit, sizeof limit);
            SendAllBlocking(fd, answer);
            ::shutdown(fd, SHUT_WR);
            char sink[4096];
            while (::recv(fd, sink, sizeof sink, 0) > 0) {
            }
            accepted->Reset();
            std::lock_guard lock(mutex_);
            ++served_;
            changed_.notify_all();
        }
    }

    TcpListener listener_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> answers_;
    int served_ = 0;
    std::thread thread_;
};

// Every host name is the upstream server; counts the relay's attempts.
class CountingDialer : public Dialer {
public:
    explicit CountingDialer(std::uint16_t port) : port_(port) {}
    std::vector<Endpoint> Resolve(const std::string&, std::uint16_t) const override
    {
        ++attempts;
        return {*NumericEndpoint("127.0.0.1", port_)};
    }
    mutable std::atomic<int> attempts{0};

private:
    std::uint16_t port_;
};

struct Harness {
    Upstream upstream;
    TcpListener proxy;
    std::shared_ptr<CountingDialer> dialer = std::make_shared<CountingDialer>(upstream.Port());

    Harness()
    {
        proxy.BindEphemeral("127.0.0.1");
        proxy.Listen();
    }

    std::shared_ptr<RelayProfile> Profile(bool lan, BranchFactory branch) const
    {
        auto p = std::make_shared<RelayProfile>();
        p->branch = std::move(branch);
        p->clients = lan ? ClientRule::remoteWithToken : ClientRule::localOnly;
        if (lan)
            p->token = [] { return std::string(kToken); };
        p->dialer = dialer;
        p->timeout = kRelayTimeout;
        return p;
    }

    // A client connected from `from`, and the relay's end of that connection.
    // Nothing when the harness cannot connect at all (tens of thousands of runs
    // can use up loopback's ports): no relay code has run yet, so it is not a
    // fault of the relay.
    std::optional<std::pair<UniqueFd, UniqueFd>> Connect(const char* from)
    {
        UniqueFd client(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        const auto local = NumericEndpoint(from, 0);
        const auto to = NumericEndpoint("127.0.0.1", proxy.LocalPort());
        // Picks the port at connect time, against the whole address pair, so a
        // pair still in TIME_WAIT is not chosen again.
        const int yes = 1;
        ::setsockopt(client.Get(), IPPROTO_IP, IP_BIND_ADDRESS_NO_PORT, &yes, sizeof yes);
        // Closing with a reset leaves no TIME_WAIT behind on either end.
        const linger abort{1, 0};
        ::setsockopt(client.Get(), SOL_SOCKET, SO_LINGER, &abort, sizeof abort);
        if (::bind(client.Get(), local->Address(), local->length) != 0 ||
            ::connect(client.Get(), to->Address(), to->length) != 0)
            return std::nullopt;
        auto accepted = proxy.AcceptWithin(5000ms);
        if (!accepted)
            return std::nullopt;
        return std::pair{std::move(client), std::move(*accepted)};
    }
};

// One input: the client's bytes, then the upstream's answer for each
// connection the relay opens, in order; the relay runs with `branch`.
inline void RunInput(FuzzedDataProvider& data, std::size_t size, bool lan, BranchFactory branch)
{
    static Harness* harness = new Harness; // lives as long as the process
    const std::string request = data.ConsumeRandomLengthString(size);
    std::vector<std::string> answers;
    while (data.remaining_bytes() > 0 && answers.size() < 8)
        answers.push_back(data.ConsumeRandomLengthString(size));

    harness->upstream.Begin(answers);
    harness->dialer->attempts = 0;
    // The LAN proxy serves other machines only: its client comes from 127.0.0.2.
    auto connected = harness->Connect(lan ? "127.0.0.2" : "127.0.0.1");
    if (!connected)
        return;
    auto& [client, relayEnd] = *connected;
    if (!SendAllBlocking(client.Get(), request))
        __builtin_trap();
    ::shutdown(client.Get(), SHUT_WR);

    ConnectionStopper stopper;
    {
        HttpRelay relay(TcpSocket(std::move(relayEnd)), harness->Profile(lan, std::move(branch)), stopper);
        relay.Run();
        client.Reset(); // before the relay closes its end, so the reset wins
    }

    const int attempts = harness->dialer->attempts.load();
    // A LAN client whose head does not carry the token never reaches upstream.
    if (lan && attempts > 0 && request.find(kToken) == std::string::npos)
        __builtin_trap();
    // Keeps the answers of one input from reaching the next. An attempt may
    // have found no free port and never reached the server, so a shortfall is
    // not a fault of the relay.
    harness->upstream.WaitServed(attempts);
}

} // namespace relay_fuzz
