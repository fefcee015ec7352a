// The relay with a branch that does what the video tests do to a reply with
// a body: it reads the reply's first body bytes and leaves them in place,
// then either ends the connection (a video, answered elsewhere) or lets the
// relay pass the one reply on whole. Everything runs on loopback; every wait
// is bounded by a short relay timeout.
//
// Input: one byte of choices (bit 0: the LAN proxy; bits 1 to 4: the probe's
// size less one; bit 5: the probe shows a video), the client's bytes, then
// the upstream's answer for each connection the relay opens, in order.
#include "relay_harness.h"

#include "proxy/body_peek.h"
#include "proxy/http_rules.h"

namespace {

using namespace flickport;

class ProbingBranch : public RelayBranch {
public:
    ProbingBranch(std::size_t probe, bool video) : probe_(probe), video_(video) {}

    BranchStep AtResponseHead(RelayConnection& conn, RelayExchange& x) override
    {
        if (ResponseBody(x.request.method, x.status.code, x.responseLength, x.chunked) == BodyKind::none)
            return BranchStep::proceed;
        // The video tests take a reply whose first bytes never come for a
        // video, which the relay does not pass on.
        if (!PeekBody(conn.Upstream(), probe_) || video_)
            return BranchStep::endConnection;
        return BranchStep::proceed;
    }

private:
    std::size_t probe_;
    bool video_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const auto choices = data.ConsumeIntegral<std::uint8_t>();
    const bool lan = (choices & 1) != 0;
    const std::size_t probe = std::size_t((choices >> 1) & 15) + 1;
    const bool video = (choices & 32) != 0;
    relay_fuzz::RunInput(data, size, lan, [probe, video] { return std::make_unique<ProbingBranch>(probe, video); });
    return 0;
}
