#include "proxy/second_reply.h"

namespace flickport {
namespace {

bool SameStatusAndFraming(const RelayExchange& x, const ReplyHead& second)
{
    return second.status.code == x.status.code && second.chunked == x.chunked && second.length == x.responseLength;
}

} // namespace

bool SendAgainForFreshReply(RelayConnection& conn, RelayExchange& x)
{
    conn.CloseUpstream();
    if (!conn.ReconnectUpstream(x))
        return false;
    // The client heard no interim answer of this reply's making; the first
    // reply's have gone to it already.
    auto second = conn.Upstream().SendAll(x.requestText)
                      ? ReadReplyHead(conn.Upstream(), [](const std::string&) { return true; })
                      : std::nullopt;
    if (!second) {
        x.replyFault = ReplyFault::noSecondReply;
        return true;
    }
    const bool requested = x.keepAlive && !second->announcesClose;
    if (second->fault || !SameStatusAndFraming(x, *second))
        x.TakeReply(std::move(*second));
    x.keepAlive = KeepsConnection(requested, x.request.protocol, x.chunked, x.responseLength);
    return true;
}

} // namespace flickport
