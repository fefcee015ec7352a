#pragma once
// A request body on its way up while the upstream server may already answer:
// an interim answer (100 Continue) must reach the client at once, as the
// client may wait for it before it sends the body, and a final answer ends
// the upload where it stands, as the server will read no more of it.

#include <cstdint>
#include <optional>

#include "proxy/reply_head.h"
#include "sockets/tcp_socket.h"

namespace flickport {

enum class UploadEnd {
    sent,     // the whole body went up
    answered, // a final answer came first; the rest of the body stays unsent
    failed,   // either side failed, or both were silent past the timeout
};

struct Upload {
    UploadEnd end = UploadEnd::failed;
    std::optional<ReplyHead> reply; // with `answered`: the final answer's head
    std::uint64_t unread = 0;       // with `answered`: body bytes not yet taken from the client
};

// Sends n body bytes from client to upstream. Each interim answer that comes
// meanwhile goes whole to `interim` (false from it fails the upload); a final
// one, a faulty head included, ends the upload `answered`.
Upload SendBodyWatchingReply(TcpSocket& client, TcpSocket& upstream, std::uint64_t n, const InterimSink& interim);

} // namespace flickport
