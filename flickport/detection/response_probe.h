// The signature test on a response that looks like a video: reads its first
// bytes and leaves them in place, so a response that is no video reaches the
// client whole, from the one request the origin got.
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

// Reads size bytes from upstream and judges them. The bytes stay in front of
// the rest of the body, so the relay passes a response that is no video on
// as usual.
ProbedResponse ProbeResponse(RelayConnection& conn, const RelayExchange& x, std::size_t size);

} // namespace flickport
