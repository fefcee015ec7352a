#include "proxy/body_upload.h"

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <string>
#include <string_view>

namespace flickport {
namespace {

constexpr std::size_t kUploadBlock = 65536;

struct UploadReady {
    bool clientReadable = false;
    bool upstreamSpoke = false;
    bool upstreamWritable = false;
};

// Buffered bytes count as readable, a close or an error as both readable and
// writable; nullopt when nothing happened within the timeout or a stop rang.
std::optional<UploadReady> WaitUpload(TcpSocket& client, bool wantClient, TcpSocket& upstream, bool wantWrite)
{
    UploadReady ready;
    ready.upstreamSpoke = upstream.HasBuffered();
    ready.clientReadable = wantClient && client.HasBuffered();
    if (ready.upstreamSpoke || ready.clientReadable)
        return ready;
    pollfd p[3] = {{wantClient ? client.Fd() : -1, POLLIN, 0},
                   {upstream.Fd(), short(POLLIN | (wantWrite ? POLLOUT : 0)), 0},
                   {upstream.WakeFd(), POLLIN, 0}};
    const auto wait = std::min<long long>(upstream.Timeout().count(), 0x7fffffff);
    int r;
    do
        r = ::poll(p, 3, int(std::max<long long>(wait, 0)));
    while (r < 0 && errno == EINTR);
    if (r <= 0 || p[2].revents != 0)
        return std::nullopt;
    constexpr short closed = POLLHUP | POLLERR;
    ready.clientReadable = (p[0].revents & (POLLIN | closed)) != 0;
    ready.upstreamSpoke = (p[1].revents & (POLLIN | closed)) != 0;
    ready.upstreamWritable = (p[1].revents & POLLOUT) != 0;
    if (!ready.clientReadable && !ready.upstreamSpoke && !ready.upstreamWritable)
        return std::nullopt; // only POLLNVAL: a closed socket
    return ready;
}

// The head the upstream began while the body goes up: an interim one is
// passed on and the upload goes on (no head, true); a final one ends it.
struct HeadMidUpload {
    bool goOn = false;
    std::optional<ReplyHead> final;
};

HeadMidUpload ReadHeadMidUpload(TcpSocket& upstream, const InterimSink& interim)
{
    bool wasInterim = false;
    bool passed = false;
    // Stops after one interim head: the next may come only after the body.
    auto head = ReadReplyHead(upstream, [&](const std::string& text) {
        wasInterim = true;
        passed = interim(text);
        return false;
    });
    if (wasInterim)
        return {passed, std::nullopt};
    return {false, std::move(head)};
}

} // namespace

Upload SendBodyWatchingReply(TcpSocket& client, TcpSocket& upstream, std::uint64_t n, const InterimSink& interim)
{
    const auto block = std::make_unique_for_overwrite<char[]>(kUploadBlock);
    std::size_t begin = 0; // block[begin, end): received, not yet sent
    std::size_t end = 0;
    for (;;) {
        if (begin == end && n == 0)
            return {UploadEnd::sent, std::nullopt, 0};
        const auto ready = WaitUpload(client, begin == end, upstream, begin < end);
        if (!ready)
            return {};
        if (ready->upstreamSpoke) {
            auto head = ReadHeadMidUpload(upstream, interim);
            if (head.final)
                return {UploadEnd::answered, std::move(head.final), n};
            if (!head.goOn)
                return {};
            continue;
        }
        if (ready->clientReadable) {
            const auto got = client.ReceiveSome({block.get(), std::size_t(std::min<std::uint64_t>(n, kUploadBlock))});
            if (!got)
                return {};
            begin = 0;
            end = *got;
            n -= *got;
        }
        // Sent at once where the kernel takes it; the wait covers the rest.
        if (begin < end) {
            const auto sent = upstream.SendSome({block.get() + begin, end - begin});
            if (!sent) {
                // A server that answered and then reset the connection, as
                // one does that closes on an unread body, left its answer
                // readable.
                auto head = ReadHeadMidUpload(upstream, interim);
                if (head.final)
                    return {UploadEnd::answered, std::move(head.final), n};
                return {};
            }
            begin += *sent;
        }
    }
}

} // namespace flickport
