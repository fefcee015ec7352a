/*
 * Implements the two byte sources: the socket one forwards to the socket's own reads, the buffer
 * one consumes a string_view front to back.
 */
#include "resolvers/byte_source.h"

#include <algorithm>
#include <span>

#include "sockets/tcp_socket.h"

namespace flickport {

std::optional<std::string> SocketByteSource::ReadLine()
{
    return socket_.ReceiveLine();
}

std::optional<std::string> SocketByteSource::ReadSome(std::size_t max)
{
    // Reads are capped at 64 KiB per call whatever max asks.
    std::string out(std::min<std::size_t>(max, 64 * 1024), '\0');
    const auto got = socket_.ReceiveSome(std::span<char>(out.data(), out.size()));
    // A zero-byte read is the peer closing and is reported like an error.
    if (!got || *got == 0)
        return std::nullopt;
    out.resize(*got);
    return out;
}

std::optional<std::string> BufferByteSource::ReadLine()
{
    const auto end = bytes_.find('\n');
    // A final line without LF is never returned: "a\r\nb" yields "a", then nullopt.
    if (end == std::string_view::npos)
        return std::nullopt;
    std::string_view line = bytes_.substr(0, end);
    bytes_.remove_prefix(end + 1);
    if (!line.empty() && line.back() == '\r')
        line.remove_suffix(1);
    return std::string(line);
}

std::optional<std::string> BufferByteSource::ReadSome(std::size_t max)
{
    if (bytes_.empty() || max == 0)
        return std::nullopt;
    const std::size_t n = std::min(max, bytes_.size());
    std::string out(bytes_.substr(0, n));
    bytes_.remove_prefix(n);
    return out;
}

} // namespace flickport
