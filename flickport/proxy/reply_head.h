#pragma once
// The head of a server's reply as the relay reads it: interim answers
// first, then the final status line and its header lines, with what they
// say of the body and of the connection, and whatever makes the reply unfit
// to pass on.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "http/head_reader.h"
#include "proxy/http_rules.h"
#include "sockets/tcp_socket.h"

namespace flickport {

struct ReplyHead {
    StatusLine status;
    std::vector<std::string> lines; // the status line, then the header lines
    std::int64_t length = -1;       // -1: none, or a transfer coding frames the body
    bool chunked = false;
    bool announcesClose = false;
    // Set: the client gets the 502 page instead of this reply.
    std::optional<ReplyFault> fault;
};

// Gets each sound interim answer whole (its lines with CR LF, the empty line
// included); false stops the reading.
using InterimSink = std::function<bool(const std::string& head)>;

// nullopt when there is no reply to read: a receive error, an empty status
// line, one not beginning "HTTP/", or the sink stopped. All heads of the
// reply share one budget of kMaxHeadBytes. Header lines lose any blanks
// before their colon. With a transfer coding, Content-Length lines are
// dropped: the client must not read the body by them. A last coding other
// than chunked leaves neither length nor chunked set: the body ends with the
// server's close.
std::optional<ReplyHead> ReadReplyHead(TcpSocket& from, const InterimSink& interim);

} // namespace flickport
