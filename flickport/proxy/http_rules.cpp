#include "proxy/http_rules.h"

#include <charconv>

#include "base/ascii_case.h"

namespace flickport {
namespace {

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The next space-separated word; s is left after it.
std::string_view NextWord(std::string_view& s)
{
    s = Trimmed(s);
    const auto space = s.find(' ');
    const auto word = s.substr(0, space);
    s = space == std::string_view::npos ? std::string_view{} : s.substr(space + 1);
    return word;
}

template <class T>
std::optional<T> WholeNumber(std::string_view s, int base)
{
    T value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    if (s.empty() || ec != std::errc{} || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

} // namespace

std::optional<RequestLine> ParseRequestLine(std::string_view line)
{
    RequestLine r;
    r.method = NextWord(line);
    r.uri = NextWord(line);
    r.protocol = NextWord(line);
    if (r.method.empty() || r.uri.empty())
        return std::nullopt;
    return r;
}

std::string UpstreamRequestLine(const RequestLine& request, std::string_view target)
{
    return request.method + " " + std::string(target) + " " + request.protocol;
}

std::int64_t LengthAfterColon(std::string_view line)
{
    const auto colon = line.find(':');
    if (colon == std::string_view::npos)
        return 0;
    const auto value = WholeNumber<std::int64_t>(Trimmed(line.substr(colon + 1)), 10);
    return value && *value >= 0 ? *value : 0;
}

RequestHeaderFacts InspectRequestHeader(std::string_view line, std::string_view token)
{
    RequestHeaderFacts f;
    f.proxyOnly = StartsWithNoCase(line, "PROXY-");
    if (StartsWithNoCase(line, "CONTENT-LENGTH:"))
        f.contentLength = LengthAfterColon(line);
    f.asksKeepAlive = StartsWithNoCase(line, "PROXY-CONNECTION:") && ContainsNoCase(line, "KEEP");
    f.carriesToken =
        !token.empty() && StartsWithNoCase(line, "USER-AGENT:") && line.find(token) != std::string_view::npos;
    f.chunkedBody = StartsWithNoCase(line, "TRANSFER-ENCODING:") && ContainsNoCase(line, "CHUNKED");
    return f;
}

ResponseHeaderFacts InspectResponseHeader(std::string_view line)
{
    ResponseHeaderFacts f;
    if (StartsWithNoCase(line, "CONTENT-LENGTH:"))
        f.contentLength = LengthAfterColon(line);
    if (StartsWithNoCase(line, "TRANSFER-ENCODING:"))
        f.chunked = ContainsNoCase(line, "CHUNKED");
    f.announcesClose = StartsWithNoCase(line, "CONNECTION:") && ContainsNoCase(line, "CLOSE");
    return f;
}

StatusLine SplitStatusLine(std::string_view line)
{
    StatusLine s;
    const auto space = line.find(' ');
    s.protocol = line.substr(0, space);
    if (space != std::string_view::npos) {
        s.rest = line.substr(space + 1);
        std::string_view rest = s.rest;
        s.code = WholeNumber<int>(NextWord(rest), 10).value_or(0);
    }
    return s;
}

bool IsInterimStatus(int code)
{
    return code >= 100 && code < 200 && code != 101;
}

std::uint64_t ChunkSizeOf(std::string_view line)
{
    std::string_view s = Trimmed(line);
    s = Trimmed(s.substr(0, s.find_first_of(" \t")));
    s = Trimmed(s.substr(0, s.find(';')));
    const auto size = WholeNumber<std::uint64_t>(s, 16);
    // A size beyond any real body is no number either.
    return size && *size <= std::uint64_t(INT64_MAX) ? *size : 0;
}

bool KeepsConnection(bool requested, std::string_view clientProtocol, bool chunked, std::int64_t responseLength)
{
    if (!chunked && responseLength == -1)
        return false;
    return requested && clientProtocol == "HTTP/1.1";
}

BodyKind ResponseBody(std::string_view method, int status, std::int64_t responseLength, bool chunked)
{
    if (method == "HEAD" || (status >= 100 && status < 200) || status == 204 || status == 304)
        return BodyKind::none;
    if (responseLength >= 1)
        return BodyKind::sized;
    if (chunked)
        return BodyKind::chunked;
    if (responseLength == -1 && (method == "GET" || method == "POST") && status >= 200 && status <= 299)
        return BodyKind::untilClose;
    return BodyKind::none;
}

} // namespace flickport
