/*
 * Helpers that move bytes for the relay. Lines are read from one socket and sent on with CR LF.
 * Sized bodies go through MoveExactTo. Bodies that end with the close, and tunnels, pass through
 * one block per thread. RelayChunkedBody uses RelayBody for each chunk's data and RelayHeadLines
 * for the trailer.
 */
#include "proxy/relay_io.h"

#include <memory>
#include <span>
#include <string>

#include "http/head_reader.h"

namespace flickport {
namespace {

// One block per thread: workers serve one connection after another, and a
// fresh block for every body would cost page faults on each.
std::span<char> RelayBuffer()
{
    // Left uninitialised: only the bytes that a receive wrote are ever sent.
    thread_local const auto block = std::make_unique_for_overwrite<char[]>(kRelayBlock);
    return {block.get(), kRelayBlock};
}

bool SendLine(TcpSocket& to, const std::string& line)
{
    return to.SendAll(line + "\r\n");
}

// One line relayed; nullopt when either side failed.
std::optional<std::string> RelayLine(TcpSocket& from, TcpSocket& to)
{
    auto line = from.ReceiveLine();
    // A line is sent only after it was received whole.
    if (!line || !SendLine(to, *line))
        return std::nullopt;
    return line;
}

bool PassAvailable(TcpSocket& from, TcpSocket& to, std::span<char> buffer)
{
    const auto n = from.ReceiveSome(buffer);
    return n && to.SendAll(std::string_view(buffer.data(), *n));
}

} // namespace

bool RelayBody(TcpSocket& from, TcpSocket& to, std::uint64_t n)
{
    return from.MoveExactTo(to, n);
}

bool RelayHeadLines(TcpSocket& from, TcpSocket& to)
{
    for (;;) {
        const auto line = RelayLine(from, to);
        if (!line)
            return false;
        // The empty line has already gone to the peer, so the head it ends arrives complete.
        if (line->empty())
            return true;
    }
}

bool RelayChunkedBody(TcpSocket& from, TcpSocket& to)
{
    for (;;) {
        // The line end after each chunk's data arrives as an empty line.
        std::optional<std::string> sizeLine;
        // Empty lines that come before a size line are passed on as they come.
        while ((sizeLine = from.ReceiveLine()) && sizeLine->empty()) {
            if (!SendLine(to, *sizeLine))
                return false;
        }
        const auto size = sizeLine ? ProtocolChunkSize(*sizeLine) : std::nullopt;
        // A size line that names no chunk size is not forwarded; the body ends there with false.
        if (!size || !SendLine(to, *sizeLine))
            return false;
        // A zero size starts the trailer, whose closing empty line RelayHeadLines also passes on.
        if (*size == 0)
            return RelayHeadLines(from, to);
        if (!RelayBody(from, to, *size))
            return false;
    }
}

void RelayUntilClose(TcpSocket& from, TcpSocket& to)
{
    const auto buffer = RelayBuffer();
    // The loop stops at the first failed receive or send, and the sender's close shows as such a
    // failure.
    while (PassAvailable(from, to, buffer)) {
    }
}

bool RelayTunnel(TcpSocket& client, TcpSocket& upstream, Millis idle)
{
    // Client bytes already read past the request head go upstream before any wait.
    if (client.HasBuffered() && !upstream.SendAll(client.TakeBuffered()))
        return false;
    const auto span = RelayBuffer();
    for (;;) {
        const auto ready = WaitEitherReadable(client, upstream, idle);
        // Silence on both sides for the idle time is a normal end.
        if (!ready)
            return true;
        // In a round where both sides are ready, the client's bytes go first.
        if (ready->first && !PassAvailable(client, upstream, span))
            return false;
        if (ready->second && !PassAvailable(upstream, client, span))
            return false;
    }
}

} // namespace flickport
