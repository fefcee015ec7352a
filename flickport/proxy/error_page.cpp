/*
 * Builds the proxy's HTML error replies. ErrorPage lays out a fixed page, and HtmlErrorReply wraps
 * any page in an HTTP/1.0 head that carries the page's byte length and a proxy-Connection close
 * header. Each public function chooses the title, the two explanation lines and the status. Faults
 * in the client's request give 400, and faults in the server's reply give 502, with their texts
 * looked up in a table by fault.
 */
#include "proxy/error_page.h"

#include <algorithm>
#include <iterator>

namespace flickport {

// code is the whole status text after the version, such as "411 Length Required". Content-length
// counts the page's bytes, so the client knows where the body ends.
std::string HtmlErrorReply(std::string_view page, std::string_view code)
{
    std::string reply = "HTTP/1.0 ";
    reply += code;
    reply += "\r\nContent-type: text/html\r\nContent-length: ";
    reply += std::to_string(page.size());
    // The empty line after this header ends the head, so the page bytes that follow are the body.
    reply += "\r\nproxy-Connection: close\r\n\r\n";
    reply += page;
    return reply;
}

namespace {

// Every error page has one form: a title repeated as heading, two lines of
// explanation and the error number, each line ending in CR LF.
std::string ErrorPage(std::string_view title, std::string_view what, std::string_view why, std::string_view number)
{
    // Copied once because the title is used twice, in the title tag and in the heading.
    const std::string t(title);
    const std::string lines[] = {
        "<html>",  "<head><title>" + t + "</title></head>",
        "<body>",  "<H1>" + t + "</H1>",
        "<P>",     std::string(what),
        "<P>",     std::string(why),
        "<P>",     "<H2>Error " + std::string(number) + "</H2>",
        "<P>",     "</body>",
        "</html>",
    };
    std::string page;
    // Every line gets CR LF, the last one included, so the page ends in CR LF.
    for (const auto& line : lines)
        page += line + "\r\n";
    return page;
}

} // namespace

std::string BadAddressPage(std::string_view host, std::string_view port)
{
    // For example, host "a.test" and port "80" give the line "Unable to connect with: a.test:80".
    return ErrorPage("Bad address!", "Unable to connect with: " + std::string(host) + ":" + std::string(port),
                     "Requested address is bad, or server is not accessible now.", "502");
}

std::string BadAddressReply(std::string_view host, std::string_view port)
{
    // Passes the bare code "502", so the status line is "HTTP/1.0 502" with no reason phrase.
    return HtmlErrorReply(BadAddressPage(host, port), "502");
}

std::string LengthRequiredReply()
{
    return HtmlErrorReply(ErrorPage("Length required!", "Request bodies sent in chunks are not relayed.",
                                    "Send the body with a Content-Length.", "411"),
                          "411 Length Required");
}

namespace {

// Shared by the four request faults, all of which send the title "Bad request!" and error number
// 400.
std::string BadRequestReply(std::string_view what, std::string_view why)
{
    return HtmlErrorReply(ErrorPage("Bad request!", what, why, "400"), "400 Bad Request");
}

} // namespace

std::string UnframedBodyReply()
{
    return BadRequestReply("The request's Content-Length does not give one length.",
                           "Send one Content-Length of digits alone.");
}

std::string ControlCharacterReply()
{
    return BadRequestReply("The request's head holds a control character.",
                           "Send each line without control characters other than tabs.");
}

std::string FoldedLineReply()
{
    return BadRequestReply("The request's head holds a folded line.", "Send each header on one line.");
}

std::string BlankBeforeColonReply()
{
    return BadRequestReply("The request's head holds a blank before a colon.",
                           "Send each header name right before its colon.");
}

namespace {

struct FaultText {
    ReplyFault fault;
    const char* what;
    const char* why;
};

// One entry for each ReplyFault that BadReplyReply may be given, with the two lines its page
// shows.
constexpr FaultText kFaultTexts[] = {
    {ReplyFault::unframedLength, "The server's reply does not say plainly where it ends.",
     "Its Content-Length must be one length of digits alone."},
    {ReplyFault::foldedLine, "The server's reply holds a folded line.", "Each header must come on one line."},
    {ReplyFault::controlCharacter, "The server's reply holds a control character in its head.",
     "Each line may hold no control characters other than tabs."},
    {ReplyFault::oversizedHead, "The server's reply head is larger than 1 MiB.", "Send a smaller head."},
};

} // namespace

std::string BadReplyReply(ReplyFault fault)
{
    // The find_if result is dereferenced without a check, so every fault passed in must have an
    // entry in kFaultTexts.
    const auto& text = *std::find_if(std::begin(kFaultTexts), std::end(kFaultTexts),
                                     [&](const FaultText& t) { return t.fault == fault; });
    return HtmlErrorReply(ErrorPage("Bad reply!", text.what, text.why, "502"), "502 Bad Gateway");
}

} // namespace flickport
