// The signature test on a response that looks like a video: reads its first
// bytes, and when they show no video hands the response back to the relay
// complete, so the client gets it unchanged.
#pragma once

#include <optional>
#include <string>

#include "detection/video_signature.h"
#include "proxy/relay_branch.h"

namespace flickport {

struct ProbedResponse {
    bool video = false;
    std::string bytes; // the probe as read; empty when the receive failed
};

// Whether the response may be a video at all: a candidate by its
// Content-Type (flag), a body by its method and status, and a video length
// (the whole video's, which a 206 names in its range) the proxy accepts.
// Returns the probe size or nullopt.
std::optional<std::size_t> ProbeSizeFor(DetectingProxy proxy, bool flag, const RelayExchange& x,
                                        std::int64_t videoLength);

// Reads size bytes from upstream and judges them. A response that is no
// video is sent again (a request without body; x then holds the head the
// client gets, or the fault of the second reply) or its probe is put back in
// front of the rest; either way the relay then passes it on as usual.
// nullopt when the connection must end (the second connection failed and
// the client got the 502 page).
std::optional<ProbedResponse> ProbeResponse(RelayConnection& conn, RelayExchange& x, std::size_t size);

} // namespace flickport
