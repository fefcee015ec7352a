/*
 * Builds the fixed response heads for videos streamed from a download task. Both heads open with
 * the same status, server, date and type lines from HeadStart, and both close with "Connection:
 * close" and the blank line from HeadEnd. They differ in their caching lines and in how the
 * Content-Length value is chosen.
 */
#include "detection/stream_head.h"

#include <optional>

namespace flickport {
namespace {

constexpr const char* kCrLf = "\r\n";

std::string Line(std::string_view text)
{
    return std::string(text) + kCrLf;
}

std::string ContentLengthLine(std::optional<std::int64_t> length)
{
    // With no length there is no Content-Length line at all, rather than a zero or a negative
    // value.
    return length ? Line("Content-Length: " + std::to_string(*length)) : std::string();
}

std::string HeadStart()
{
    return Line("HTTP/1.0 200 OK") + Line("Server: nginx/0.5.32") + Line("Date: Mon, 26 Nov 2007 00:48:10 GMT") +
           Line("Content-Type: video/x-flv");
}

std::string HeadEnd()
{
    // The extra CRLF after the last header is the blank line that ends the head.
    return Line("Connection: close") + kCrLf;
}

} // namespace

std::string MainStreamHead(std::int64_t contentLength, std::int64_t taskTotalLength)
{
    std::optional<std::int64_t> length;
    // A registered length of 0 counts as unknown. Example: (0, 7000) gives "Content-Length: 7000",
    // while (0, 0) and (0, -1) give no line.
    if (contentLength != 0) {
        length = contentLength;
    } else if (taskTotalLength > 0) {
        length = taskTotalLength;
    }
    return HeadStart() + ContentLengthLine(length) + Line("Last-Modified: Mon, 19 Nov 2007 04:54:51 GMT") +
           Line("Expires: Tue, 25 Nov 2008 00:48:48 GMT") + Line("Accept-Ranges: bytes") +
           Line("Cache-Control: no-store, no-cache") + Line("Pragma: no-cache") + Line("Expires: -1") + HeadEnd();
}

std::string PacStreamHead(std::int64_t responseLength)
{
    std::optional<std::int64_t> length;
    // A length of 0 is kept and written as "Content-Length: 0"; only a negative length drops the
    // line.
    if (responseLength >= 0)
        length = responseLength;
    return HeadStart() + ContentLengthLine(length) + Line("Last-Modified: Mon, 19 Nov 2007 04:54:51 GMT") +
           Line("Expires: Tue, 25 Nov 2008 00:48:48 GMT") + Line("Cache-Control: max-age=31536000") +
           Line("Accept-Ranges: bytes") + HeadEnd();
}

} // namespace flickport
