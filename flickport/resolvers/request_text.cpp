/*
 * Writes request heads for the sites: fixed accept and agent lines around a target and a Host
 * value, with CompleteHead turning the list of lines into the final text.
 */
#include "resolvers/request_text.h"

#include <algorithm>

#include "http/head_writer.h"

namespace flickport {

namespace {

constexpr std::string_view kMsie6Agent =
    "User-Agent: Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1; .NET CLR 2.0.50727)";
constexpr std::string_view kPageAgent =
    "User-Agent: Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1; Tencent33Traveler ; "
    "TencentTraveler ; Goyoo; Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1) )";

} // namespace

std::string HostHeaderValue(std::string_view host, std::string_view port)
{
    std::string value(host);
    // Port 80 is left out of the Host value and any other port is kept, so host x with port 8080
    // gives x:8080. The port is compared as text, so 080 is kept.
    if (port != "80")
        value += ":" + std::string(port);
    return value;
}

bool IsSafeRequestText(std::string_view text)
{
    // Empty text is refused, as is any byte up to space and DEL, while bytes from 0x80 up pass.
    return !text.empty() && std::none_of(text.begin(), text.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte == 0x7F;
    });
}

std::string ApiRequestText(std::string_view uri, std::string_view host, std::string_view port)
{
    return CompleteHead({"GET " + std::string(uri) + " HTTP/1.1", "Accept: */*", "Accept-Language: zh-cn",
                         std::string(kMsie6Agent), "Host: " + HostHeaderValue(host, port), "Connection: Keep-Alive"});
}

std::vector<std::string> PageRequestLines(std::string_view target, const std::string& hostLine)
{
    return {"GET " + std::string(target) + " HTTP/1.1",
            "Accept: */*",
            "Accept-Language: zh-cn",
            std::string(kPageAgent),
            hostLine,
            "Connection: Keep-Alive"};
}

std::string FetchRequestText(std::string_view target, std::string_view host, std::string_view port,
                             const SiteHosts& hosts, RequestStyle style)
{
    const std::string hostLine = "Host: " + HostHeaderValue(host, port);
    // Without a request style, the plain page lines are used.
    return CompleteHead(style ? style(target, hostLine, hosts) : PageRequestLines(target, hostLine));
}

} // namespace flickport
