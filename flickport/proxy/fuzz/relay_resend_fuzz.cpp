// The relay with a branch that does what the video tests do to a reply that
// turns out to be no video: it reads the reply's first body bytes, then sends
// the request again on a fresh connection (the upstream's next answer) and
// lets the client have one head and the body that belongs to it, or puts the
// bytes back when the request had a body. Everything runs on loopback; every
// wait is bounded by a short relay timeout.
//
// Input: one byte of choices (bit 0: the LAN proxy; bits 1 to 4: the probe's
// size less one), the client's bytes, then the upstream's answer for each
// connection the relay opens, in order.
#include "relay_harness.h"

#include "proxy/http_rules.h"
#include "proxy/second_reply.h"

namespace {

using namespace flickport;

class ProbeAndResendBranch : public RelayBranch {
public:
    explicit ProbeAndResendBranch(std::size_t probe) : probe_(probe) {}

    BranchStep AtResponseHead(RelayConnection& conn, RelayExchange& x) override
    {
        if (ResponseBody(x.request.method, x.status.code, x.responseLength, x.chunked) == BodyKind::none)
            return BranchStep::proceed;
        const auto bytes = conn.Upstream().ReceiveExact(probe_);
        // The video tests take a reply whose first bytes never come for a
        // video, which the relay does not pass on.
        if (!bytes)
            return BranchStep::endConnection;
        if (x.requestLength >= 1) {
            conn.Upstream().Unreceive(*bytes);
            return BranchStep::proceed;
        }
        return SendAgainForFreshReply(conn, x) ? BranchStep::proceed : BranchStep::endConnection;
    }

private:
    std::size_t probe_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const auto choices = data.ConsumeIntegral<std::uint8_t>();
    const bool lan = (choices & 1) != 0;
    const std::size_t probe = std::size_t((choices >> 1) & 15) + 1;
    relay_fuzz::RunInput(data, size, lan, [probe] { return std::make_unique<ProbeAndResendBranch>(probe); });
    return 0;
}
