/*
 * TcpSocket wraps a nonblocking connected descriptor and a read buffer (buffer_ from readPos_).
 * Line, exact and partial reads are served from the buffer before the socket is read. Every wait
 * polls the socket together with a wake descriptor, so a stop request ends the wait. Each failure
 * sets failed_ and returns false. moveExactTo forwards a byte count to another socket. It sends
 * buffered bytes first, then splices through a per-thread pipe, or copies through a stack block
 * when no pipe is available.
 */
#include "platform/tcp_socket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>

namespace flickport {
namespace {

// The size of each receive and each splice step. It is also the smallest pipe capacity that
// splicing accepts.
constexpr std::size_t kReceiveChunk = 65536;

void makeNonBlocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

void setNoDelay(int fd)
{
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

int pollTimeout(Millis wait)
{
    // A negative wait becomes 0, which polls without waiting. Longer waits are capped at
    // 0x7fffffff ms because poll takes an int.
    return wait.count() < 0 ? 0 : int(std::min<long long>(wait.count(), 0x7fffffff));
}

// Polls fd for events and the stop wake (-1: none) at once; true only when
// fd became ready within the wait and the stop was not requested.
bool pollWithWake(int fd, short events, int wake, Millis wait)
{
    // When wake is -1, poll ignores that entry, so only fd can make the call succeed.
    pollfd p[2] = {{fd, events, 0}, {wake, POLLIN, 0}};
    int r;
    do
        r = ::poll(p, 2, pollTimeout(wait));
    while (r < 0 && errno == EINTR);
    // A ready wake fails the wait even when fd is also ready. A timeout (r == 0) fails as well.
    return r > 0 && p[1].revents == 0 && p[0].revents != 0;
}

UniqueFd connectOne(const Endpoint& e, Millis wait, int wake)
{
    // Nonblocking, so connect returns EINPROGRESS and the wait can be bounded by `wait` and cut
    // short by the wake.
    UniqueFd fd(::socket(e.family(), SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd)
        return {};
    if (::connect(fd.get(), e.address(), e.length) == 0)
        return fd;
    if (errno != EINPROGRESS)
        return {};
    if (!pollWithWake(fd.get(), POLLOUT, wake, wait))
        return {};
    int err = 0;
    socklen_t len = sizeof err;
    // Writable only means the attempt finished. SO_ERROR holds its result, and a refused
    // connection shows up here.
    if (getsockopt(fd.get(), SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0)
        return {};
    return fd;
}

// A pipe per thread for moving bodies between sockets with splice; dropped
// after a failure so that no stray bytes stay in it.
struct SplicePipe {
    UniqueFd read;
    UniqueFd write;
    std::size_t capacity = 0;
};

constexpr int kWantedPipeCapacity = 1 << 20;

// Each thread gets its own pipe, so two moves on different threads never mix bytes.
thread_local std::unique_ptr<SplicePipe> threadPipe;

SplicePipe* splicePipe()
{
    if (!threadPipe) {
        int fds[2];
        if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
            return nullptr;
        auto made = std::make_unique<SplicePipe>(SplicePipe{UniqueFd(fds[0]), UniqueFd(fds[1]), 0});
        // The system may grant less than asked (pipe-max-size); use what it gave.
        ::fcntl(fds[1], F_SETPIPE_SZ, kWantedPipeCapacity);
        const int capacity = ::fcntl(fds[1], F_GETPIPE_SZ);
        made->capacity = capacity > 0 ? std::size_t(capacity) : 0;
        // With less than one chunk of capacity, the new pipe is dropped and nullptr makes
        // moveExactTo copy instead. The next call tries again.
        if (made->capacity < kReceiveChunk)
            return nullptr;
        threadPipe = std::move(made);
    }
    return threadPipe.get();
}

constexpr unsigned kSpliceFlags = SPLICE_F_MOVE | SPLICE_F_NONBLOCK;

} // namespace

TcpSocket::TcpSocket(UniqueFd connected) : fd_(std::move(connected))
{
    if (fd_) {
        // A descriptor passed in here may still be blocking, so it is made nonblocking. connectOne
        // already makes its sockets nonblocking.
        makeNonBlocking(fd_.get());
        setNoDelay(fd_.get());
    }
}

bool TcpSocket::fail()
{
    failed_ = true;
    return false;
}

void TcpSocket::close()
{
    fd_.reset();
    buffer_.clear();
    readPos_ = 0;
}

bool TcpSocket::connect(const std::string& host, std::uint16_t port, const ConnectOptions& options)
{
    // Drops any earlier connection and buffered bytes, and clears the failure flag, before the new
    // attempt.
    close();
    failed_ = false;
    const Dialer& dialer = options.dialer ? *options.dialer : systemDialer();
    for (const Endpoint& e : dialer.resolve(host, port)) {
        // Endpoints rejected by the allow filter are skipped. The next resolved address is tried
        // in order.
        if (options.allow && !options.allow(e))
            continue;
        if (UniqueFd fd = connectOne(e, timeout_, wakeFd())) {
            fd_ = std::move(fd);
            setNoDelay(fd_.get());
            return true;
        }
    }
    // Also reached when the name resolves to nothing or every endpoint is filtered out.
    return fail();
}

bool TcpSocket::waitFor(short events, Millis wait) const
{
    return pollWithWake(fd_.get(), events, wakeFd(), wait);
}

bool TcpSocket::sendAll(std::string_view bytes)
{
    if (!fd_)
        return fail();
    while (!bytes.empty()) {
        // MSG_NOSIGNAL makes a closed peer return an error instead of raising SIGPIPE.
        const ssize_t n = ::send(fd_.get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) {
            bytes.remove_prefix(std::size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // When the send buffer is full, waits up to timeout_ for room. A timeout or stop request
        // fails the send.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(POLLOUT, timeout_))
            continue;
        return fail();
    }
    return true;
}

bool TcpSocket::fill()
{
    if (!fd_)
        return fail();
    // The buffer is reset only when everything has been read. Otherwise new bytes are appended
    // after the unread ones.
    if (readPos_ == buffer_.size()) {
        buffer_.clear();
        readPos_ = 0;
    }
    // Received on the stack and appended: growing the buffer by a whole chunk
    // would clear 64 KiB for every few bytes of a request line.
    char chunk[kReceiveChunk];
    const std::size_t n = receiveOnce(chunk);
    buffer_.append(chunk, n);
    // Zero bytes means the peer closed, an error, a timeout, the deadline or a stop. All of these
    // mark the socket failed.
    return n > 0 || fail();
}

std::size_t TcpSocket::receiveOnce(std::span<char> out)
{
    // Once the receive deadline has passed, no read is tried, and the call reports zero bytes like
    // a closed peer.
    if (receiveDeadline_ && std::chrono::steady_clock::now() >= *receiveDeadline_)
        return 0;
    for (;;) {
        const ssize_t n = ::recv(fd_.get(), out.data(), out.size(), 0);
        if (n > 0)
            return std::size_t(n);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(POLLIN, receiveWait()))
            continue;
        return 0;
    }
}

Millis TcpSocket::receiveWait() const
{
    if (!receiveDeadline_)
        return timeout_;
    // Rounds up, so 0.3 ms left waits 1 ms instead of 0. The clamp keeps the wait between 0 and
    // timeout_.
    const auto left = std::chrono::ceil<Millis>(*receiveDeadline_ - std::chrono::steady_clock::now());
    return std::clamp(left, Millis(0), timeout_);
}

std::optional<std::string> TcpSocket::receiveLine()
{
    // Avoids scanning again after each fill. For example, 10 unread bytes without LF make the next
    // search start at readPos_ + 10.
    std::size_t scanned = 0;  // bytes after readPos_ known to hold no LF
    for (;;) {
        const std::size_t lf = buffer_.find('\n', readPos_ + scanned);
        if (lf != std::string::npos) {
            std::size_t end = lf;
            // A CR is removed only when it lies inside the line. Both "\r\n" and "\n" give an
            // empty line.
            if (end > readPos_ && buffer_[end - 1] == '\r')
                --end;
            std::string line = buffer_.substr(readPos_, end - readPos_);
            readPos_ = lf + 1;
            return line;
        }
        // Checked before filling, so a line without LF fails once it passes kMaxLine. The buffer
        // never grows beyond that by more than one chunk.
        if (buffer_.size() - readPos_ > kMaxLine) {
            fail();
            return std::nullopt;
        }
        scanned = buffer_.size() - readPos_;
        if (!fill())
            return std::nullopt;
    }
}

std::size_t TcpSocket::takeFromBuffer(std::span<char> out)
{
    const std::size_t n = std::min(out.size(), buffer_.size() - readPos_);
    std::memcpy(out.data(), buffer_.data() + readPos_, n);
    readPos_ += n;
    return n;
}

bool TcpSocket::receiveExact(std::span<char> out)
{
    std::size_t got = takeFromBuffer(out);
    while (got < out.size()) {
        // After close(), fd_ is empty, so only buffered bytes can satisfy the request. Anything
        // short of it fails.
        const std::size_t n = fd_ ? receiveOnce(out.subspan(got)) : 0;
        if (n == 0)
            return fail();
        got += n;
    }
    return true;
}

bool TcpSocket::moveExactTo(TcpSocket& to, std::uint64_t n)
{
    // Buffered bytes go first, so the destination gets the stream in order.
    const std::size_t buffered = std::size_t(std::min<std::uint64_t>(n, buffer_.size() - readPos_));
    if (buffered > 0) {
        if (!to.sendAll({buffer_.data() + readPos_, buffered}))
            return false;
        readPos_ += buffered;
        n -= buffered;
    }
    if (n == 0)
        return true;
    if (!fd_ || !to.fd_)
        return fail();
    SplicePipe* pipe = splicePipe();
    if (!pipe) {
        char block[kReceiveChunk];
        while (n > 0) {
            const std::size_t k = std::size_t(std::min<std::uint64_t>(n, kReceiveChunk));
            if (!receiveExact(std::span<char>(block, k)) || !to.sendAll({block, k}))
                return false;
            n -= k;
        }
        return true;
    }
    // Reading the next block while the last one is still being written keeps
    // both connections busy; each call moves at most one block.
    std::size_t inPipe = 0;
    while (n > 0 || inPipe > 0) {
        // Reads only when a whole chunk still fits, so reading never waits on a full pipe. A 1 MiB
        // pipe holds 16 chunks in flight.
        const bool room = n > 0 && inPipe + kReceiveChunk <= pipe->capacity;
        bool moved = false;
        if (room) {
            const std::size_t want = std::size_t(std::min<std::uint64_t>(n, kReceiveChunk));
            const ssize_t got = ::splice(fd_.get(), nullptr, pipe->write.get(), nullptr, want, kSpliceFlags);
            if (got > 0) {
                inPipe += std::size_t(got);
                n -= std::uint64_t(got);
                moved = true;
            } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                // Dropping the pipe discards any bytes still in it, so the next move on this
                // thread starts empty.
                threadPipe.reset();
                return fail();
            }
        }
        if (inPipe > 0) {
            const ssize_t put = ::splice(pipe->read.get(), nullptr, to.fd_.get(), nullptr, inPipe, kSpliceFlags);
            if (put > 0) {
                inPipe -= std::size_t(put);
                moved = true;
            } else if (put == 0 || (errno != EAGAIN && errno != EINTR)) {
                threadPipe.reset();
                return to.fail();
            }
        }
        // Any progress loops again at once. Poll runs only when neither side moved.
        if (moved)
            continue;
        // Only a side that can make progress is polled. A -1 entry is ignored by poll.
        pollfd p[3] = {{room ? fd_.get() : -1, POLLIN, 0},
                       {inPipe > 0 ? to.fd_.get() : -1, POLLOUT, 0},
                       {wakeFd(), POLLIN, 0}};
        int r;
        do
            r = ::poll(p, 3, pollTimeout(timeout_));
        while (r < 0 && errno == EINTR);
        if (r <= 0 || p[2].revents != 0) {
            threadPipe.reset();
            // Marks as failed the socket that was being waited on: the source when there was room
            // to read, otherwise the destination.
            return room ? fail() : to.fail();
        }
    }
    return true;
}

std::optional<std::string> TcpSocket::receiveExact(std::size_t n)
{
    std::string out(n, '\0');
    if (!receiveExact(std::span<char>(out)))
        return std::nullopt;
    return out;
}

std::optional<std::size_t> TcpSocket::receiveSome(std::span<char> out)
{
    if (out.empty())
        return 0;
    // Buffered bytes are returned without touching the socket, even when there are fewer than
    // out.size().
    if (hasBuffered())
        return takeFromBuffer(out);
    const std::size_t n = fd_ ? receiveOnce(out) : 0;
    if (n == 0) {
        fail();
        return std::nullopt;
    }
    return n;
}

void TcpSocket::unreceive(std::string_view bytes)
{
    // Consumed bytes are discarded first. The given bytes then come before the unread ones, so the
    // next read sees them first.
    buffer_.erase(0, readPos_);
    buffer_.insert(0, bytes);
    readPos_ = 0;
}

std::string TcpSocket::takeBuffered()
{
    // Returns the unread buffered bytes and leaves the buffer empty.
    std::string out = buffer_.substr(readPos_);
    buffer_.clear();
    readPos_ = 0;
    return out;
}

bool TcpSocket::waitReadable(Millis wait)
{
    // Buffered bytes count as readable, because poll cannot see them.
    if (hasBuffered())
        return true;
    return fd_ && waitFor(POLLIN, wait);
}

std::string TcpSocket::peerAddress() const
{
    Endpoint e;
    // getpeername needs the full storage size on input and writes back the real address length.
    e.length = sizeof e.storage;
    if (!fd_ || getpeername(fd_.get(), reinterpret_cast<sockaddr*>(&e.storage), &e.length) != 0)
        return {};
    return endpointAddressText(e);
}

void TcpSocket::shutdownBoth() const
{
    if (fd_)
        ::shutdown(fd_.get(), SHUT_RDWR);
}

std::optional<Readiness> waitEitherReadable(TcpSocket& first, TcpSocket& second, Millis wait)
{
    // Reports buffered data without polling, since bytes already read from the socket would not
    // wake poll.
    Readiness ready{first.hasBuffered(), second.hasBuffered()};
    if (ready.first || ready.second)
        return ready;
    // Only the first socket's wake descriptor is watched for a stop request.
    pollfd p[3] = {{first.fd(), POLLIN, 0}, {second.fd(), POLLIN, 0}, {first.wakeFd(), POLLIN, 0}};
    int r;
    do
        r = ::poll(p, 3, pollTimeout(wait));
    while (r < 0 && errno == EINTR);
    if (r <= 0 || p[2].revents != 0)
        return std::nullopt;
    // POLLHUP and POLLERR count as readable, so the caller's next read sees the end or the error.
    constexpr short readable = POLLIN | POLLHUP | POLLERR;
    ready.first = (p[0].revents & readable) != 0;
    ready.second = (p[1].revents & readable) != 0;
    if (!ready.first && !ready.second)
        return std::nullopt;  // only POLLNVAL: a closed socket
    return ready;
}

} // namespace flickport
