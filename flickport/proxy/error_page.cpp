#include "proxy/error_page.h"

namespace flickport {

std::string HtmlErrorReply(std::string_view page, std::string_view code)
{
    std::string reply = "HTTP/1.0 ";
    reply += code;
    reply += "\r\nContent-type: text/html\r\nContent-length: ";
    reply += std::to_string(page.size());
    reply += "\r\nproxy-Connection: close\r\n\r\n";
    reply += page;
    return reply;
}

std::string BadAddressPage(std::string_view host, std::string_view port)
{
    const std::string lines[] = {
        "<html>",  "<head><title>Bad address!</title></head>",
        "<body>",  "<H1>Bad address!</H1>",
        "<P>",     "Unable to connect with: " + std::string(host) + ":" + std::string(port),
        "<P>",     "Requested address is bad, or server is not accessible now.",
        "<P>",     "<H2>Error 502</H2>",
        "<P>",     "</body>",
        "</html>",
    };
    std::string page;
    for (const auto& line : lines)
        page += line + "\r\n";
    return page;
}

std::string BadAddressReply(std::string_view host, std::string_view port)
{
    return HtmlErrorReply(BadAddressPage(host, port), "502");
}

} // namespace flickport
