// The shared relay on arbitrary bytes from both of its peers: what a client
// sends (request lines, header lines, lengths, bodies; to the local proxy or
// to the LAN proxy with its token) and what the upstream server answers
// (status lines, interim answers, lengths, chunked bodies). Everything runs
// on loopback; every wait is bounded by a short relay timeout.
//
// Input: one byte of choices, the client's bytes, then the upstream's answer
// for each connection the relay opens, in order.
#include "relay_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    const bool lan = data.ConsumeBool();
    relay_fuzz::RunInput(data, size, lan, {});
    return 0;
}
