#include "detection/response_probe.h"

#include "core/write_log.h"
#include "proxy/http_rules.h"
#include "proxy/second_reply.h"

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

std::optional<ProbedResponse> ProbeResponse(RelayConnection& conn, RelayExchange& x, std::size_t size)
{
    auto bytes = conn.Upstream().ReceiveExact(size);
    if (JudgeProbe(bytes) == ProbeVerdict::Video)
        return ProbedResponse{true, bytes.value_or(std::string())};

    WriteLog("not a video: " + x.videoAddress);
    if (AnswerForNotVideo(x.requestLength) == NotVideoAnswer::RelayWithProbe) {
        conn.Upstream().Unreceive(*bytes);
    } else if (!SendAgainForFreshReply(conn, x)) {
        return std::nullopt;
    }
    return ProbedResponse{false, std::move(*bytes)};
}

} // namespace flickport
