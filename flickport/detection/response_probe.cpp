#include "detection/response_probe.h"

#include "core/write_log.h"
#include "proxy/body_peek.h"
#include "proxy/http_rules.h"

namespace flickport {
std::optional<std::size_t> ProbeSizeFor(DetectingProxy proxy, bool flag, const RelayExchange& x,
                                        std::int64_t videoLength)
{
    if (!flag)
        return std::nullopt;
    // A response without a body (HEAD, 204, 304) cannot be a video; waiting
    // for its first bytes would only stall the client.
    if (ResponseBody(x.request.method, x.status.code, x.responseLength, x.chunked) == BodyKind::none) {
        return std::nullopt;
    }
    const auto size = SignatureProbeSize(proxy, videoLength, x.chunked);
    // A range shorter than that probe is probed as a response of its own
    // length, so the probe never waits for bytes the body does not hold.
    if (size && x.responseLength >= 0 && static_cast<std::uint64_t>(x.responseLength) < *size)
        return SignatureProbeSize(proxy, x.responseLength, x.chunked);
    return size;
}

ProbedResponse ProbeResponse(RelayConnection& conn, const RelayExchange& x, std::size_t size)
{
    auto bytes = PeekBody(conn.Upstream(), size);
    const bool video = JudgeProbe(bytes) == ProbeVerdict::Video;
    if (!video)
        WriteLog("not a video: " + x.videoAddress);
    return ProbedResponse{video, std::move(bytes).value_or(std::string())};
}

} // namespace flickport
