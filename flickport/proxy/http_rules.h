#pragma once
// The relay's decisions as plain functions over text: the request line it
// sends on, what the header lines tell it, the keep-alive rule and which body
// a response carries. Heads are read as the protocol says (http/head_reader.h).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http/head_reader.h"

namespace flickport {

// The request line the upstream server receives: the URI in origin form
// (path and parameters of an absolute URI), method and protocol unchanged.
std::string UpstreamRequestLine(const RequestLine& request, std::string_view target);

// What one header line of the client's request tells the relay.
struct RequestHeaderFacts {
    bool proxyOnly = false; // "Proxy-..." lines are never sent on
    std::optional<std::int64_t> contentLength;
    bool asksKeepAlive = false; // Proxy-Connection naming keep-alive
    bool carriesToken = false;  // User-Agent containing the LAN token
    // A Transfer-Encoding line, whatever its codings: the body comes coded.
    bool codedBody = false;
    bool unreadableLength = false; // a Content-Length that is not digits alone
    bool folded = false;           // continues the line before it
    bool blankBeforeColon = false;
};
RequestHeaderFacts InspectRequestHeader(std::string_view line, std::string_view token);

// What one header line of the upstream response tells the relay.
struct ResponseHeaderFacts {
    std::optional<std::int64_t> contentLength;
    std::optional<bool> chunked; // set by a Transfer-Encoding line: chunked last
    bool announcesClose = false;
    bool unreadableLength = false; // a Content-Length that is not digits alone
    bool folded = false;           // continues the line before it
    bool controlCharacter = false; // other than a tab
};
// Takes the line as the relay passes it on, without blanks before its colon
// (WithoutBlankBeforeColon).
ResponseHeaderFacts InspectResponseHeader(std::string_view line);

// Why the relay does not pass a reply on: the relay and the client could
// read it to different ends, or it cannot be read at all. The client gets
// the 502 page instead, and both connections close.
enum class ReplyFault {
    unframedLength,   // Content-Length lines not one length in digits alone
    foldedLine,       // a line continuing the one before it
    controlCharacter, // other than a tab, in a head line
    oversizedHead,    // heads past the relay's limit
};

// The Content-Length lines of one head, request or response, taken as they
// come. They frame the body only when each is digits alone and all name one
// length: otherwise the relay and the peer could end the body apart.
class LengthLines {
public:
    void Take(std::int64_t value, bool unreadable);
    // The last line's value; nullopt when the head had none.
    std::optional<std::int64_t> Last() const { return last_; }
    bool Plain() const { return plain_; }

private:
    std::optional<std::int64_t> last_;
    bool plain_ = true;
};

// Interim answers (100 Continue, 102, 103) precede the real status line.
// 101 is final: the connection changes protocol after it.
bool IsInterimStatus(int code);

// Interim answers go only to clients of HTTP/1.1 or later; an HTTP/1.0
// client would take one for the final answer.
bool TakesInterimReplies(std::string_view clientProtocol);

// A response head as it goes to a client the relay closes after it: the
// server's connection lines (Connection, Keep-Alive, Proxy-Connection) make
// way for "Connection: close", so no client counts on the connection.
std::vector<std::string> WithConnectionClose(std::vector<std::string> head);

// A connection is kept only when the client asked for it (Proxy-Connection
// naming keep-alive, no Connection: close from the server), spoke exactly
// "HTTP/1.1", and the response's end is known (chunked or a length).
bool KeepsConnection(bool requested, std::string_view clientProtocol, bool chunked, std::int64_t responseLength);

enum class BodyKind { none, sized, chunked, untilClose };

// responseLength is -1 when the response named none. Every response that
// may carry a body and says neither length nor chunked coding ends with the
// server's close.
BodyKind ResponseBody(std::string_view method, int status, std::int64_t responseLength, bool chunked);

} // namespace flickport
