#include "proxy/relay_io.h"

#include <memory>
#include <span>
#include <string>

#include "proxy/http_rules.h"

namespace flickport {
namespace {

// One block per thread: workers serve one connection after another, and a
// fresh block for every body would cost page faults on each.
std::span<char> relayBuffer()
{
    thread_local const auto block = std::make_unique_for_overwrite<char[]>(kRelayBlock);
    return {block.get(), kRelayBlock};
}

bool sendLine(TcpSocket& to, const std::string& line)
{
    return to.sendAll(line + "\r\n");
}

// One line relayed; nullopt when either side failed.
std::optional<std::string> relayLine(TcpSocket& from, TcpSocket& to)
{
    auto line = from.receiveLine();
    if (!line || !sendLine(to, *line))
        return std::nullopt;
    return line;
}

bool passAvailable(TcpSocket& from, TcpSocket& to, std::span<char> buffer)
{
    const auto n = from.receiveSome(buffer);
    return n && to.sendAll(std::string_view(buffer.data(), *n));
}

} // namespace

bool RelayBody(TcpSocket& from, TcpSocket& to, std::uint64_t n)
{
    return from.moveExactTo(to, n);
}

bool RelayHeadLines(TcpSocket& from, TcpSocket& to)
{
    for (;;) {
        const auto line = relayLine(from, to);
        if (!line)
            return false;
        if (line->empty())
            return true;
    }
}

bool RelayChunkedBody(TcpSocket& from, TcpSocket& to)
{
    for (;;) {
        std::optional<std::string> sizeLine;
        do {
            sizeLine = relayLine(from, to);
            if (!sizeLine)
                return false;
        } while (sizeLine->empty());
        const std::uint64_t size = chunkSizeOf(*sizeLine);
        if (size == 0)
            return RelayHeadLines(from, to);
        if (!RelayBody(from, to, size))
            return false;
    }
}

void RelayUntilClose(TcpSocket& from, TcpSocket& to)
{
    const auto buffer = relayBuffer();
    while (passAvailable(from, to, buffer)) {
    }
}

bool RelayTunnel(TcpSocket& client, TcpSocket& upstream, Millis idle)
{
    if (client.hasBuffered() && !upstream.sendAll(client.takeBuffered()))
        return false;
    const auto span = relayBuffer();
    for (;;) {
        const auto ready = waitEitherReadable(client, upstream, idle);
        if (!ready)
            return true;
        if (ready->first && !passAvailable(client, upstream, span))
            return false;
        if (ready->second && !passAvailable(upstream, client, span))
            return false;
    }
}

} // namespace flickport
