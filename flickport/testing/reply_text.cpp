/*
 * Builds complete HTTP/1.1 reply strings for fake origins: sized, plain, unsized and chunked
 * replies, plus a rewrite that puts Connection: close into a reply's head. Each function only
 * joins text and keeps no state.
 */
#include "testing/reply_text.h"

#include <cstdio>

namespace flickport::fakes {

std::string SizedReply(const std::string& body, const std::string& type, const std::string& status,
                       bool connectionClose)
{
    // Content-Length is the body's byte count, so "hello" gives 5.
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
           (connectionClose ? "\r\nConnection: close" : "") + "\r\n\r\n" + body;
}

std::string PlainReply(const std::string& body, const std::string& status)
{
    return SizedReply(body, "text/plain", status);
}

std::string UnsizedReply(const std::string& body)
{
    // With neither a length nor chunking, the client finds the body's end only when the connection
    // closes.
    return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body;
}

std::string ChunkedReply(const std::string& body, std::size_t chunk)
{
    std::string reply = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
    // A 10-byte body with chunk 7 gives a 7-byte chunk, then a 3-byte chunk, then the final
    // "0\r\n\r\n"; an empty body gives only the final chunk.
    for (std::size_t at = 0; at < body.size(); at += chunk) {
        const std::string piece = body.substr(at, chunk);
        char size[16];
        // Chunk sizes are hexadecimal, so 26 bytes is written "1a".
        std::snprintf(size, sizeof size, "%zx", piece.size());
        reply += std::string(size) + "\r\n" + piece + "\r\n";
    }
    return reply + "0\r\n\r\n";
}

std::string ClosingReply(const std::string& reply)
{
    const auto end = reply.find("\r\n\r\n");
    // A reply whose head has no closing blank line, or whose last head field is already
    // Connection: close, comes back unchanged; otherwise the field goes just before the blank
    // line.
    if (end == std::string::npos || reply.substr(0, end).ends_with("\r\nConnection: close"))
        return reply;
    return reply.substr(0, end) + "\r\nConnection: close" + reply.substr(end);
}

} // namespace flickport::fakes
