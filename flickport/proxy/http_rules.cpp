/*
 * Turns single head lines into the facts the relay acts on, and decides from those facts how a
 * body is framed and whether a connection stays open. InspectRequestHeader and
 * InspectResponseHeader look at one line each; LengthLines gathers a head's Content-Length values;
 * ResponseBody and KeepsConnection combine the results.
 */
#include "proxy/http_rules.h"

#include <algorithm>

#include "base/ascii_case.h"

namespace flickport {

std::string UpstreamRequestLine(const RequestLine& request, std::string_view target)
{
    // For example, method "GET", target "/a?b" and protocol "HTTP/1.1" give "GET /a?b HTTP/1.1".
    return request.method + " " + std::string(target) + " " + request.protocol;
}

namespace {

bool UnreadableLength(std::string_view line, const BodyHeaderFacts& body)
{
    // True when a length was found but the line fails ProtocolContentLength.
    return body.contentLength && !ProtocolContentLength(line);
}

} // namespace

RequestHeaderFacts InspectRequestHeader(std::string_view line, std::string_view token)
{
    RequestHeaderFacts f;
    f.proxyOnly = StartsWithNoCase(line, "PROXY-");
    const auto body = InspectBodyHeader(line, HttpReading::protocol);
    f.contentLength = body.contentLength;
    // Only a Proxy-Connection line asks for keep-alive, and any one holding KEEP in any case does.
    f.asksKeepAlive = StartsWithNoCase(line, "PROXY-CONNECTION:") && ContainsNoCase(line, "KEEP");
    f.carriesToken =
        !token.empty() && StartsWithNoCase(line, "USER-AGENT:") && line.find(token) != std::string_view::npos;
    f.codedBody = body.chunked.has_value();
    f.unreadableLength = UnreadableLength(line, body);
    f.folded = IsFoldedLine(line);
    f.blankBeforeColon = HasBlankBeforeColon(line);
    return f;
}

ResponseHeaderFacts InspectResponseHeader(std::string_view line)
{
    ResponseHeaderFacts f;
    const auto body = InspectBodyHeader(line, HttpReading::protocol);
    f.contentLength = body.contentLength;
    f.chunked = body.chunked;
    f.announcesClose = StartsWithNoCase(line, "CONNECTION:") && ContainsNoCase(line, "CLOSE");
    f.unreadableLength = UnreadableLength(line, body);
    f.folded = IsFoldedLine(line);
    f.controlCharacter = HasControlCharacter(line);
    return f;
}

void LengthLines::Take(std::int64_t value, bool unreadable)
{
    // Plain holds only while each length is readable and equals the one before: 5 then 5 stays
    // plain, 5 then 6 turns it false for good, and last_ keeps 6.
    plain_ = plain_ && !unreadable && (!last_ || *last_ == value);
    last_ = value;
}

bool IsInterimStatus(int code)
{
    return code >= 100 && code < 200 && code != 101;
}

bool TakesInterimReplies(std::string_view clientProtocol)
{
    if (!StartsWithNoCase(clientProtocol, "HTTP/"))
        return false;
    const auto version = clientProtocol.substr(5);
    const auto dot = version.find('.');
    const auto major = DigitsValue(version.substr(0, dot));
    // "HTTP/1" without a dot counts as minor 0; "HTTP/1.1" and "HTTP/2.0" take interim replies,
    // "HTTP/1.0" does not.
    const auto minor =
        dot == std::string_view::npos ? std::optional<std::int64_t>(0) : DigitsValue(version.substr(dot + 1));
    return major && minor && (*major > 1 || (*major == 1 && *minor >= 1));
}

std::vector<std::string> WithConnectionClose(std::vector<std::string> head)
{
    const auto connectionLine = [](const std::string& line) {
        return StartsWithNoCase(line, "CONNECTION:") || StartsWithNoCase(line, "KEEP-ALIVE:") ||
               StartsWithNoCase(line, "PROXY-CONNECTION:");
    };
    // The status line stays first.
    if (!head.empty())
        head.erase(std::remove_if(head.begin() + 1, head.end(), connectionLine), head.end());
    head.push_back("Connection: close");
    return head;
}

bool KeepsConnection(bool requested, std::string_view clientProtocol, bool chunked, std::int64_t responseLength)
{
    // A body that runs until close ends the connection, whatever the client asked.
    if (!chunked && responseLength == -1)
        return false;
    return requested && clientProtocol == "HTTP/1.1";
}

BodyKind ResponseBody(std::string_view method, int status, std::int64_t responseLength, bool chunked)
{
    if (method == "HEAD" || (status >= 100 && status < 200) || status == 204 || status == 304)
        return BodyKind::none;
    // A positive length wins over chunked; -1 alone gives untilClose, and 0 without chunked gives
    // none.
    if (responseLength >= 1)
        return BodyKind::sized;
    if (chunked)
        return BodyKind::chunked;
    if (responseLength == -1)
        return BodyKind::untilClose;
    return BodyKind::none;
}

} // namespace flickport
