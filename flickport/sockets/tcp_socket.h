#pragma once
// A blocking-style TCP connection with a read buffer, built on a
// non-blocking descriptor and poll so that every wait is bounded by the
// socket's timeout (120000 ms unless changed).
//
// A socket given a stop wake ends every wait (connect, send, receive) as a
// failure as soon as that stop is requested, not only at its timeout.
//
// Every call that fails (error, timeout, peer closed where data was needed)
// returns false/nullopt and marks the socket Failed(); the mark stays until
// the next connect, so a caller can ask once at the end of a step whether
// anything went wrong. Lines end with LF or CR LF; the end is not returned.
// No call raises SIGPIPE or throws (beyond bad_alloc).

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "sockets/dialer.h"
#include "sockets/stop_wake.h"
#include "sockets/unique_fd.h"

namespace flickport {

using Millis = std::chrono::milliseconds;

inline constexpr Millis kDefaultSocketTimeout{120000};

struct ConnectOptions {
    const Dialer* dialer = nullptr;             // SystemDialer() when null
    std::function<bool(const Endpoint&)> allow; // every address when empty
};

class TcpSocket {
public:
    // The longest line ReceiveLine accepts; a longer one is a failure.
    static constexpr std::size_t kMaxLine = 1 << 20;

    TcpSocket() = default;
    explicit TcpSocket(UniqueFd connected); // adopts an accepted socket
    TcpSocket(TcpSocket&&) noexcept = default;
    TcpSocket& operator=(TcpSocket&&) noexcept = default;

    // Closes what is open, resolves host, tries each address within the timeout.
    bool Connect(const std::string& host, std::uint16_t port, const ConnectOptions& options = {});
    void Close();
    bool IsOpen() const { return fd_.Valid(); }
    int Fd() const { return fd_.Get(); }

    void SetTimeout(Millis t) { timeout_ = t; }
    // Kept across connects and closes; null: waits end by timeout only.
    void SetStopWake(std::shared_ptr<const StopWake> wake) { wake_ = std::move(wake); }
    // The stop wake's descriptor for a poll beside this socket; -1 when none.
    int WakeFd() const { return wake_ ? wake_->Fd() : -1; }
    Millis Timeout() const { return timeout_; }
    // Receives of lines and byte counts fail once this moment has passed,
    // however often data trickles in; nullopt removes it.
    void SetReceiveDeadline(std::optional<std::chrono::steady_clock::time_point> deadline)
    {
        receiveDeadline_ = deadline;
    }
    bool Failed() const { return failed_; }

    bool SendAll(std::string_view bytes);
    // What the kernel takes of bytes at once, without waiting: 0 when its
    // buffer is full; nullopt on an error.
    std::optional<std::size_t> SendSome(std::string_view bytes);
    std::optional<std::string> ReceiveLine();
    bool ReceiveExact(std::span<char> out);
    std::optional<std::string> ReceiveExact(std::size_t n);
    // What is buffered, else what one receive brings; nullopt on error,
    // timeout or when the peer has closed.
    std::optional<std::size_t> ReceiveSome(std::span<char> out);

    // Exactly n bytes from this socket to `to`, buffered bytes first, in
    // blocks of at most 64 KiB that the kernel moves without copying them
    // through this process. False on any error, marking the side that failed.
    bool MoveExactTo(TcpSocket& to, std::uint64_t n);

    bool HasBuffered() const { return readPos_ < buffer_.size(); }
    // Puts bytes back in front of what is buffered: the next receive returns
    // them first (a look at a body's first bytes that must not lose them).
    void Unreceive(std::string_view bytes);
    std::string TakeBuffered();
    // Buffered data, incoming data or a close from the peer within the wait.
    bool WaitReadable(Millis wait);

    // The peer's address as text ("127.0.0.1"); empty when unknown.
    std::string PeerAddress() const;
    // Ends both directions; a thread blocked on this socket returns at once.
    void ShutdownBoth() const;

private:
    bool Fail();
    bool Fill(); // one receive appended to the buffer
    // One receive within the timeout; 0 on error, timeout or the peer's close.
    std::size_t ReceiveOnce(std::span<char> out);
    bool WaitFor(short events, Millis wait) const;
    std::size_t TakeFromBuffer(std::span<char> out);
    // The timeout, shortened to what is left before the receive deadline.
    Millis ReceiveWait() const;

    UniqueFd fd_;
    Millis timeout_ = kDefaultSocketTimeout;
    std::optional<std::chrono::steady_clock::time_point> receiveDeadline_;
    std::shared_ptr<const StopWake> wake_;
    bool failed_ = false;
    std::string buffer_;
    std::size_t readPos_ = 0;
};

struct Readiness {
    bool first = false;
    bool second = false;
};

// Waits until either socket is readable (buffered data counts); nullopt when
// neither became readable within the wait, the wait itself failed or the
// first socket's stop wake rang.
std::optional<Readiness> WaitEitherReadable(TcpSocket& first, TcpSocket& second, Millis wait);

} // namespace flickport
