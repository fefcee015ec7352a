/*
 * SplitUrl drops the fragment and takes the scheme from before "://", or uses "http". It then sets
 * that scheme's default port. The text up to the first "/" or "?" goes to SplitAuthority, which
 * strips the user info and passes the rest to SplitHostPort; a written port there replaces the
 * default. The remainder splits at its first "?" into path and parameters.
 */
#include "sockets/url_parts.h"

#include "base/ascii_case.h"

namespace flickport {
namespace {

// The match ignores case, so "HTTPS" gets "443". Any other scheme gets "80".
std::string DefaultPort(std::string_view scheme)
{
    if (EqualsNoCase(scheme, "https"))
        return "443";
    if (EqualsNoCase(scheme, "ftp"))
        return "21";
    return "80";
}

void SplitHostPort(std::string_view hostPort, UrlParts& out)
{
    // For "[::1]:8080" the host is "::1" and the port is "8080". A port counts only right after
    // "]:". Text with "[" but no "]" falls through to the colon split below.
    if (hostPort.starts_with('[')) {
        const auto close = hostPort.find(']');
        if (close != std::string_view::npos) {
            out.host = hostPort.substr(1, close - 1);
            const auto rest = hostPort.substr(close + 1);
            if (rest.starts_with(':') && rest.size() > 1)
                out.port = rest.substr(1);
            return;
        }
    }
    // The last colon marks the port. In "host:" nothing follows it, so the default port stays.
    const auto colon = hostPort.rfind(':');
    if (colon == std::string_view::npos) {
        out.host = hostPort;
        return;
    }
    out.host = hostPort.substr(0, colon);
    if (colon + 1 < hostPort.size())
        out.port = hostPort.substr(colon + 1);
}

void SplitAuthority(std::string_view authority, UrlParts& out)
{
    // With the last "@", an "@" inside the password stays in the user info. The first ":" splits
    // "u:p" into user "u" and password "p". "u" alone leaves the password empty.
    const auto at = authority.rfind('@');
    if (at != std::string_view::npos) {
        const auto userInfo = authority.substr(0, at);
        const auto colon = userInfo.find(':');
        out.user = userInfo.substr(0, colon);
        if (colon != std::string_view::npos)
            out.password = userInfo.substr(colon + 1);
        authority.remove_prefix(at + 1);
    }
    SplitHostPort(authority, out);
}

} // namespace

std::string UrlParts::Target() const
{
    return parameters.empty() ? path : path + "?" + parameters;
}

UrlParts SplitUrl(std::string_view url)
{
    UrlParts out;
    if (const auto hash = url.find('#'); hash != std::string_view::npos)
        url = url.substr(0, hash);

    std::string_view rest = url;
    if (const auto sep = url.find("://"); sep != std::string_view::npos) {
        out.scheme = url.substr(0, sep);
        rest = url.substr(sep + 3);
    } else {
        out.scheme = "http";
    }
    out.port = DefaultPort(out.scheme);

    // "/index.html?a=b" gives pathStart 0, so the authority is empty and the host stays empty.
    const auto pathStart = rest.find_first_of("/?");
    SplitAuthority(rest.substr(0, pathStart), out);
    std::string_view pathAndQuery = pathStart == std::string_view::npos ? std::string_view{} : rest.substr(pathStart);

    const auto question = pathAndQuery.find('?');
    out.path = pathAndQuery.substr(0, question);
    if (question != std::string_view::npos)
        out.parameters = pathAndQuery.substr(question + 1);
    // The path is empty when "?" comes first, as in "host?q", or when there is no path. It becomes
    // "/".
    if (!out.path.starts_with('/'))
        out.path.insert(0, "/");
    return out;
}

} // namespace flickport
