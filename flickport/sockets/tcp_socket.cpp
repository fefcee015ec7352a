/*
 * Implements TcpSocket over a non-blocking descriptor. Each connect, send and receive loops on its
 * system call and, when the call would block, polls the socket together with the stop wake's
 * descriptor for at most the timeout. Received bytes collect in buffer_, and readPos_ marks where
 * the bytes callers have not taken begin; ReceiveLine, ReceiveExact and ReceiveSome read the
 * buffer before the socket. Fail sets the failed_ mark, which only Connect clears. MoveExactTo
 * forwards a body through a per-thread pipe with splice, and copies through a stack block when no
 * big enough pipe can be made.
 */
#include "sockets/tcp_socket.h"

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

// The size of one receive into the stack chunk, of the largest splice step, and the least pipe
// capacity ThreadSplicePipe accepts.
constexpr std::size_t kReceiveChunk = 65536;

void MakeNonBlocking(int fd)
{
    // Keeps the other status flags and adds only O_NONBLOCK; if F_GETFL fails, the descriptor is
    // left as it was.
    const int flags = fcntl(fd, F_GETFL, 0);
    if (flags >= 0)
        fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

void SetNoDelay(int fd)
{
    int one = 1;
    // TCP_NODELAY sends small writes such as header lines at once instead of holding them back to
    // join later data.
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
}

int PollTimeout(Millis wait)
{
    // A negative wait becomes 0 (no wait) because poll treats a negative timeout as infinite. A
    // longer wait is capped at 0x7fffffff ms so that the cast to int cannot overflow.
    return wait.count() < 0 ? 0 : int(std::min<long long>(wait.count(), 0x7fffffff));
}

// Polls fd for events and the stop wake (-1: none) at once; true only when
// fd became ready within the wait and the stop was not requested.
bool PollWithWake(int fd, short events, int wake, Millis wait)
{
    pollfd p[2] = {{fd, events, 0}, {wake, POLLIN, 0}};
    int r;
    // poll ignores an entry whose descriptor is -1, so without a stop wake only the socket counts.
    // A signal restarts the wait with the full time.
    do
        r = ::poll(p, 2, PollTimeout(wait));
    while (r < 0 && errno == EINTR);
    // The stop wins: a ringing wake gives false even when fd is ready. POLLERR or POLLHUP on fd
    // also count as ready, so the caller's next call meets the error itself.
    return r > 0 && p[1].revents == 0 && p[0].revents != 0;
}

UniqueFd ConnectOne(const Endpoint& e, Millis wait, int wake)
{
    UniqueFd fd(::socket(e.Family(), SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd)
        return {};
    // A non-blocking connect can complete at once, for example to a local address.
    if (::connect(fd.Get(), e.Address(), e.length) == 0)
        return fd;
    if (errno != EINPROGRESS)
        return {};
    if (!PollWithWake(fd.Get(), POLLOUT, wake, wait))
        return {};
    int err = 0;
    socklen_t len = sizeof err;
    // Once the socket is writable, SO_ERROR tells whether the connection was made or refused.
    if (getsockopt(fd.Get(), SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0)
        return {};
    return fd;
}

// A pipe per thread for moving bodies between sockets with splice; dropped
// after a failure so that no stray bytes stay in it.
struct SplicePipe {
    UniqueFd read;
    UniqueFd write;
    // The capacity F_GETPIPE_SZ reported, which bounds how many bytes MoveExactTo keeps in the
    // pipe.
    std::size_t capacity = 0;
};

// 1 MiB is asked for; anything of at least kReceiveChunk is accepted.
constexpr int kWantedPipeCapacity = 1 << 20;

// Each thread splices through its own pipe, so moves on different threads never mix their bytes.
// Resetting it after a failure makes the next call build a fresh, empty pipe.
thread_local std::unique_ptr<SplicePipe> threadPipe;

SplicePipe* ThreadSplicePipe()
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
        // A pipe too small for one 64 KiB block is dropped (made closes both ends) and nothing is
        // cached, so this call's caller copies instead and the next call tries again.
        if (made->capacity < kReceiveChunk)
            return nullptr;
        threadPipe = std::move(made);
    }
    return threadPipe.get();
}

// SPLICE_F_NONBLOCK keeps splice from blocking on the pipe; the sockets are non-blocking already.
constexpr unsigned kSpliceFlags = SPLICE_F_MOVE | SPLICE_F_NONBLOCK;

} // namespace

TcpSocket::TcpSocket(UniqueFd connected) : fd_(std::move(connected))
{
    if (fd_) {
        // An accepted descriptor arrives blocking (TcpListener passes only SOCK_CLOEXEC to
        // accept4). Every wait loop here depends on EAGAIN, so the socket is made non-blocking
        // first.
        MakeNonBlocking(fd_.Get());
        SetNoDelay(fd_.Get());
    }
}

bool TcpSocket::Fail()
{
    // Returns false so that a caller can write return Fail().
    failed_ = true;
    return false;
}

// The timeout, receive deadline, stop wake and failure mark stay as they are.
void TcpSocket::Close()
{
    fd_.Reset();
    buffer_.clear();
    readPos_ = 0;
}

bool TcpSocket::Connect(const std::string& host, std::uint16_t port, const ConnectOptions& options)
{
    Close();
    failed_ = false;
    // Addresses are tried in the dialer's order and each one gets the full timeout, so three
    // unreachable addresses can take three timeouts.
    const Dialer& dialer = options.dialer ? *options.dialer : SystemDialer();
    for (const Endpoint& e : dialer.Resolve(host, port)) {
        // The filter sees resolved addresses, so a name that resolves to a refused address is
        // skipped here, whatever the name looks like.
        if (options.allow && !options.allow(e))
            continue;
        if (UniqueFd fd = ConnectOne(e, timeout_, WakeFd())) {
            fd_ = std::move(fd);
            SetNoDelay(fd_.Get());
            return true;
        }
    }
    // Reached when nothing resolved, nothing was allowed or no connect succeeded; fd_ is still
    // closed from Close above.
    return Fail();
}

bool TcpSocket::WaitFor(short events, Millis wait) const
{
    return PollWithWake(fd_.Get(), events, WakeFd(), wait);
}

bool TcpSocket::SendAll(std::string_view bytes)
{
    if (!fd_)
        return Fail();
    while (!bytes.empty()) {
        // MSG_NOSIGNAL turns a send to a closed peer into an EPIPE error instead of SIGPIPE.
        const ssize_t n = ::send(fd_.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n > 0) {
            bytes.remove_prefix(std::size_t(n));
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        // Each blocked send waits up to the whole timeout afresh, so a peer that keeps taking a
        // little at a time keeps SendAll going.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(POLLOUT, timeout_))
            continue;
        // A failed wait (timeout or stop) or any other error ends the send; bytes already sent
        // stay sent.
        return Fail();
    }
    return true;
}

std::optional<std::size_t> TcpSocket::SendSome(std::string_view bytes)
{
    if (!fd_) {
        Fail();
        return std::nullopt;
    }
    for (;;) {
        const ssize_t n = ::send(fd_.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n >= 0)
            return std::size_t(n);
        if (errno == EINTR)
            continue;
        // A full kernel buffer gives 0: this is neither a failure nor a wait.
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return 0;
        Fail();
        return std::nullopt;
    }
}

bool TcpSocket::Fill()
{
    if (!fd_)
        return Fail();
    // Once every buffered byte has been taken, the buffer starts again from empty, so a long
    // connection of many lines does not keep growing it.
    if (readPos_ == buffer_.size()) {
        buffer_.clear();
        readPos_ = 0;
    }
    // Received on the stack and appended: growing the buffer by a whole chunk
    // would clear 64 KiB for every few bytes of a request line.
    char chunk[kReceiveChunk];
    const std::size_t n = ReceiveOnce(chunk);
    buffer_.append(chunk, n);
    // n is 0 on an error, timeout, passed deadline or the peer's close; Fail marks the socket and
    // returns false.
    return n > 0 || Fail();
}

std::size_t TcpSocket::ReceiveOnce(std::span<char> out)
{
    // A passed deadline ends the receive before any system call, even when data is waiting.
    if (receiveDeadline_ && std::chrono::steady_clock::now() >= *receiveDeadline_)
        return 0;
    for (;;) {
        const ssize_t n = ::recv(fd_.Get(), out.data(), out.size(), 0);
        if (n > 0)
            return std::size_t(n);
        if (n < 0 && errno == EINTR)
            continue;
        // ReceiveWait shortens the poll to the deadline: with a timeout of 120000 ms and a
        // deadline 300 ms away, the wait lasts about 300 ms.
        if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && WaitFor(POLLIN, ReceiveWait()))
            continue;
        // recv returns 0 when the peer has closed in order; that case is reported as 0, the same
        // as an error or a timeout.
        return 0;
    }
}

Millis TcpSocket::ReceiveWait() const
{
    if (!receiveDeadline_)
        return timeout_;
    // ceil rounds up, so 0.4 ms left gives a 1 ms poll instead of 0. clamp turns a passed deadline
    // into 0 and keeps a far one at the timeout: 2500.3 ms left with a 2000 ms timeout gives 2000.
    const auto left = std::chrono::ceil<Millis>(*receiveDeadline_ - std::chrono::steady_clock::now());
    return std::clamp(left, Millis(0), timeout_);
}

std::optional<std::string> TcpSocket::ReceiveLine()
{
    std::size_t scanned = 0; // bytes after readPos_ known to hold no LF
    for (;;) {
        // The search resumes after the bytes already searched, so a line that arrives in many
        // pieces is not scanned again from its start each time.
        const std::size_t lf = buffer_.find('\n', readPos_ + scanned);
        if (lf != std::string::npos) {
            std::size_t end = lf;
            // The end > readPos_ test keeps a bare LF at readPos_ from looking at a byte before
            // the line; it gives an empty line. A CR anywhere but right before the LF stays in the
            // line.
            if (end > readPos_ && buffer_[end - 1] == '\r')
                --end;
            std::string line = buffer_.substr(readPos_, end - readPos_);
            readPos_ = lf + 1;
            return line;
        }
        // The limit applies to bytes still without an LF: with kMaxLine at 1 MiB, 1 MiB + 1 such
        // bytes fail without waiting for more.
        if (buffer_.size() - readPos_ > kMaxLine) {
            Fail();
            return std::nullopt;
        }
        // Fill clears the buffer only when nothing is unread, and then scanned is 0, so the offset
        // stays valid after it.
        scanned = buffer_.size() - readPos_;
        if (!Fill())
            return std::nullopt;
    }
}

std::size_t TcpSocket::TakeFromBuffer(std::span<char> out)
{
    // Takes only what is buffered and unread, and gives 0 when the buffer is drained.
    const std::size_t n = std::min(out.size(), buffer_.size() - readPos_);
    std::memcpy(out.data(), buffer_.data() + readPos_, n);
    readPos_ += n;
    return n;
}

bool TcpSocket::ReceiveExact(std::span<char> out)
{
    std::size_t got = TakeFromBuffer(out);
    while (got < out.size()) {
        // A closed socket counts as a receive of 0 bytes and fails the call; bytes already copied
        // into out stay there.
        const std::size_t n = fd_ ? ReceiveOnce(out.subspan(got)) : 0;
        if (n == 0)
            return Fail();
        got += n;
    }
    return true;
}

bool TcpSocket::MoveExactTo(TcpSocket& to, std::uint64_t n)
{
    // Buffered bytes go first, but never more than n: with 10 buffered and n of 4, 4 are sent and
    // 6 stay for the next read.
    const std::size_t buffered = std::size_t(std::min<std::uint64_t>(n, buffer_.size() - readPos_));
    if (buffered > 0) {
        if (!to.SendAll({buffer_.data() + readPos_, buffered}))
            return false;
        // readPos_ only moves after the send succeeded, so a failed send leaves those bytes
        // buffered.
        readPos_ += buffered;
        n -= buffered;
    }
    if (n == 0)
        return true;
    if (!fd_ || !to.fd_)
        return Fail();
    SplicePipe* pipe = ThreadSplicePipe();
    if (!pipe) {
        // Without a pipe, bytes are copied one block at a time through ReceiveExact and SendAll,
        // each with the sockets' own timeouts and deadline.
        char block[kReceiveChunk];
        while (n > 0) {
            const std::size_t k = std::size_t(std::min<std::uint64_t>(n, kReceiveChunk));
            if (!ReceiveExact(std::span<char>(block, k)) || !to.SendAll({block, k}))
                return false;
            n -= k;
        }
        return true;
    }
    // Reading the next block while the last one is still being written keeps
    // both connections busy; each call moves at most one block.
    std::size_t inPipe = 0;
    while (n > 0 || inPipe > 0) {
        // A new block is read only when the pipe has room for a whole 64 KiB beyond what it holds,
        // so splicing into it never meets a full pipe. With a 1 MiB pipe, up to 16 blocks can be
        // in flight.
        const bool room = n > 0 && inPipe + kReceiveChunk <= pipe->capacity;
        bool moved = false;
        if (room) {
            const std::size_t want = std::size_t(std::min<std::uint64_t>(n, kReceiveChunk));
            // got may be less than want; splice moves only what the socket holds right now.
            const ssize_t got = ::splice(fd_.Get(), nullptr, pipe->write.Get(), nullptr, want, kSpliceFlags);
            if (got > 0) {
                inPipe += std::size_t(got);
                n -= std::uint64_t(got);
                moved = true;
            } else if (got == 0 || (errno != EAGAIN && errno != EINTR)) {
                // splice gives 0 from a socket when the peer closed before n bytes arrived. The
                // pipe is dropped because it may still hold bytes of this failed body.
                threadPipe.reset();
                return Fail();
            }
        }
        if (inPipe > 0) {
            // Writes everything the pipe holds, which may span several blocks.
            const ssize_t put = ::splice(pipe->read.Get(), nullptr, to.fd_.Get(), nullptr, inPipe, kSpliceFlags);
            if (put > 0) {
                inPipe -= std::size_t(put);
                moved = true;
            } else if (put == 0 || (errno != EAGAIN && errno != EINTR)) {
                // Here the target failed, so the target is marked and the pipe with its unsent
                // bytes is dropped.
                threadPipe.reset();
                return to.Fail();
            }
        }
        // Any progress loops again at once; a poll happens only when neither direction could move.
        if (moved)
            continue;
        // A -1 entry is ignored: the source is polled only when the pipe has room for it, the
        // target only when the pipe holds bytes, and the stop wake always.
        pollfd p[3] = {
            {room ? fd_.Get() : -1, POLLIN, 0}, {inPipe > 0 ? to.fd_.Get() : -1, POLLOUT, 0}, {WakeFd(), POLLIN, 0}};
        int r;
        do
            r = ::poll(p, 3, PollTimeout(timeout_));
        while (r < 0 && errno == EINTR);
        // A timeout, a failed poll or the stop ends the move. The source is marked when a read was
        // wanted, otherwise the target.
        if (r <= 0 || p[2].revents != 0) {
            threadPipe.reset();
            return room ? Fail() : to.Fail();
        }
    }
    return true;
}

std::optional<std::string> TcpSocket::ReceiveExact(std::size_t n)
{
    // n zero bytes are made up front for ReceiveExact to fill; n of 0 gives an empty string
    // without reading.
    std::string out(n, '\0');
    if (!ReceiveExact(std::span<char>(out)))
        return std::nullopt;
    return out;
}

std::optional<std::size_t> TcpSocket::ReceiveSome(std::span<char> out)
{
    // An empty out gives 0 without marking anything, so 0 here never means a failure.
    if (out.empty())
        return 0;
    // Buffered bytes are returned on their own, even fewer than out could hold, without touching
    // the socket.
    if (HasBuffered())
        return TakeFromBuffer(out);
    const std::size_t n = fd_ ? ReceiveOnce(out) : 0;
    if (n == 0) {
        Fail();
        return std::nullopt;
    }
    return n;
}

void TcpSocket::Unreceive(std::string_view bytes)
{
    // Taken bytes are dropped first so that the returned bytes sit right before the unread ones:
    // with the buffer "FLVbody\n" and readPos_ 3, Unreceive("FLV") leaves "FLVbody\n" with
    // readPos_ 0.
    buffer_.erase(0, readPos_);
    buffer_.insert(0, bytes);
    readPos_ = 0;
}

std::string TcpSocket::TakeBuffered()
{
    // The caller gets the unread bytes and the socket's buffer is left empty.
    std::string out = buffer_.substr(readPos_);
    buffer_.clear();
    readPos_ = 0;
    return out;
}

bool TcpSocket::WaitReadable(Millis wait)
{
    if (HasBuffered())
        return true;
    // Unlike the receives, this neither marks a failure nor looks at the receive deadline.
    return fd_ && WaitFor(POLLIN, wait);
}

std::string TcpSocket::PeerAddress() const
{
    Endpoint e;
    e.length = sizeof e.storage;
    if (!fd_ || getpeername(fd_.Get(), reinterpret_cast<sockaddr*>(&e.storage), &e.length) != 0)
        return {};
    return EndpointAddressText(e);
}

void TcpSocket::ShutdownBoth() const
{
    // shutdown, not close: the descriptor stays valid for the other thread, whose poll then
    // returns and whose recv gives 0.
    if (fd_)
        ::shutdown(fd_.Get(), SHUT_RDWR);
}

std::optional<Readiness> WaitEitherReadable(TcpSocket& first, TcpSocket& second, Millis wait)
{
    // Buffered bytes answer at once without a poll, even with a wait of 0.
    Readiness ready{first.HasBuffered(), second.HasBuffered()};
    if (ready.first || ready.second)
        return ready;
    // Only the first socket's stop wake is polled; the second socket's wake is not looked at.
    pollfd p[3] = {{first.Fd(), POLLIN, 0}, {second.Fd(), POLLIN, 0}, {first.WakeFd(), POLLIN, 0}};
    int r;
    do
        r = ::poll(p, 3, PollTimeout(wait));
    while (r < 0 && errno == EINTR);
    if (r <= 0 || p[2].revents != 0)
        return std::nullopt;
    // POLLHUP and POLLERR count as readable so that the caller's next receive meets the close or
    // error itself.
    constexpr short readable = POLLIN | POLLHUP | POLLERR;
    ready.first = (p[0].revents & readable) != 0;
    ready.second = (p[1].revents & readable) != 0;
    if (!ready.first && !ready.second)
        return std::nullopt; // only POLLNVAL: a closed socket
    return ready;
}

} // namespace flickport
