// Reading one HTTP/1.1 reply: the status line, the header lines, then a
// chunked, sized or read-until-close body. Bodies are capped at
// kMaxReplyBody and heads at kMaxReplyHead, so a hostile site cannot exhaust
// memory; the stop token is tested between header lines and unsized reads.
// Its lines are read by the shared head reader (http/head_reader.h) as the
// sites' old clients read them (HttpReading::oldClients), not as the relay,
// which follows the protocol, reads them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>

#include "resolvers/byte_source.h"

namespace flickport {

inline constexpr std::size_t kMaxReplyHead = std::size_t{1} << 20;

enum class ReplyUse {
    // The service reply: status 200 is required, the head is not kept.
    Service,
    // A fetched page: the head is kept; headers and body are read only for
    // status 200 and 302, any other status gives a head of the status line alone.
    Page,
};

struct HttpReply {
    std::int32_t statuscode = 0;
    // From Content-Length, -1 without one, or the size of the last chunk read.
    std::int32_t contentlength = -1;
    // Status line and header lines, each ended by CR LF (the empty line too).
    std::string head;
    std::string body;
};

// nullopt when no status line came, a header line failed, the stop token
// fired, a limit was passed, or (Service) the status is not 200.
std::optional<HttpReply> ReadReply(ByteSource& source, ReplyUse use, const std::stop_token& stop);

} // namespace flickport
