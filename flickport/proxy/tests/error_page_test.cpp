/*
 * Pins the exact text of the proxy's error replies. The 502 bad-address page is checked byte for
 * byte. The refusal pages and the bad-reply pages are checked against a builder of the same form.
 * Each reply is an HTTP/1.0 head naming text/html, giving a Content-length counted over the page
 * and carrying proxy-Connection: close, followed by an HTML page. The page holds a title, a
 * heading, two explanatory lines and the error number.
 */
#include <gtest/gtest.h>

#include "proxy/error_page.h"

namespace flickport {
namespace {

// The Content-length of 240 is the byte count of the page from "<html>" through the last CRLF:
// 8+42+8+23+5+41+5+60+5+20+5+9+9. Any change to the page text must change it too.
const char kBadAddressReply[] = "HTTP/1.0 502\r\n"
                                "Content-type: text/html\r\n"
                                "Content-length: 240\r\n"
                                "proxy-Connection: close\r\n"
                                "\r\n"
                                "<html>\r\n"
                                "<head><title>Bad address!</title></head>\r\n"
                                "<body>\r\n"
                                "<H1>Bad address!</H1>\r\n"
                                "<P>\r\n"
                                "Unable to connect with: nowhere.test:81\r\n"
                                "<P>\r\n"
                                "Requested address is bad, or server is not accessible now.\r\n"
                                "<P>\r\n"
                                "<H2>Error 502</H2>\r\n"
                                "<P>\r\n"
                                "</body>\r\n"
                                "</html>\r\n";

TEST(ErrorPage, BadAddressReplyByteForByte)
{
    // The host and port arguments come back joined as "nowhere.test:81" in the "Unable to connect
    // with" line.
    EXPECT_EQ(BadAddressReply("nowhere.test", "81"), kBadAddressReply);
}

// The reply of the page form above (which the 502 test pins byte for byte)
// with other texts.
std::string SameFormReply(const std::string& code, const std::string& title, const std::string& what,
                          const std::string& why, const std::string& number)
{
    // The same skeleton as kBadAddressReply, with title, explanation lines and number filled in.
    // The title appears twice: once in the head and once in the H1.
    const std::string page = "<html>\r\n<head><title>" + title + "</title></head>\r\n<body>\r\n<H1>" + title +
                             "</H1>\r\n<P>\r\n" + what + "\r\n<P>\r\n" + why + "\r\n<P>\r\n<H2>Error " + number +
                             "</H2>\r\n<P>\r\n</body>\r\n</html>\r\n";
    // The length is taken from page.size(), so a case never counts bytes by hand. A reply whose
    // length is off by one byte fails the comparison.
    return "HTTP/1.0 " + code + "\r\nContent-type: text/html\r\nContent-length: " + std::to_string(page.size()) +
           "\r\nproxy-Connection: close\r\n\r\n" + page;
}

TEST(ErrorPage, RefusalsHaveTheSameForm)
{
    // Each row pairs a reply built by the code under test with the texts the common form should
    // hold.
    const struct {
        std::string reply;
        const char* code;
        const char* title;
        const char* what;
        const char* why;
        const char* number;
    } cases[] = {
        {LengthRequiredReply(), "411 Length Required", "Length required!",
         "Request bodies sent in chunks are not relayed.", "Send the body with a Content-Length.", "411"},
        {UnframedBodyReply(), "400 Bad Request", "Bad request!",
         "The request's Content-Length does not give one length.", "Send one Content-Length of digits alone.", "400"},
        {ControlCharacterReply(), "400 Bad Request", "Bad request!", "The request's head holds a control character.",
         "Send each line without control characters other than tabs.", "400"},
        {FoldedLineReply(), "400 Bad Request", "Bad request!", "The request's head holds a folded line.",
         "Send each header on one line.", "400"},
        {BlankBeforeColonReply(), "400 Bad Request", "Bad request!", "The request's head holds a blank before a colon.",
         "Send each header name right before its colon.", "400"},
    };
    // The status code and the first explanation line are streamed into the failure message to name
    // the row that differs.
    for (const auto& c : cases)
        EXPECT_EQ(c.reply, SameFormReply(c.code, c.title, c.what, c.why, c.number)) << c.code << " " << c.what;
}

// The page in place of a reply says what was wrong with it.
TEST(ErrorPage, EachBadReplySaysWhatWasWrong)
{
    // Only the two explanation lines vary with the fault. Every bad-reply page shares the status
    // "502 Bad Gateway", the title "Bad reply!" and the number 502.
    const struct {
        ReplyFault fault;
        const char* what;
        const char* why;
    } cases[] = {
        {ReplyFault::unframedLength, "The server's reply does not say plainly where it ends.",
         "Its Content-Length must be one length of digits alone."},
        {ReplyFault::foldedLine, "The server's reply holds a folded line.", "Each header must come on one line."},
        {ReplyFault::controlCharacter, "The server's reply holds a control character in its head.",
         "Each line may hold no control characters other than tabs."},
        {ReplyFault::oversizedHead, "The server's reply head is larger than 1 MiB.", "Send a smaller head."},
    };
    for (const auto& c : cases)
        EXPECT_EQ(BadReplyReply(c.fault), SameFormReply("502 Bad Gateway", "Bad reply!", c.what, c.why, "502"))
            << c.what;
}

TEST(ErrorPage, LengthCountsEveryByteOfThePage)
{
    // A bare page with no HTML: the helper wraps whatever text it is given and adds no markup of
    // its own.
    const std::string page = "a\r\nb\r\n";
    // "a\r\nb\r\n" is 6 bytes, so the head says Content-length: 6. The status text passed in goes
    // verbatim after "HTTP/1.0 ".
    EXPECT_EQ(HtmlErrorReply(page, "404 Not Found"),
              "HTTP/1.0 404 Not Found\r\nContent-type: text/html\r\nContent-length: 6\r\n"
              "proxy-Connection: close\r\n\r\na\r\nb\r\n");
}

} // namespace
} // namespace flickport
