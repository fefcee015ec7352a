#include <gtest/gtest.h>

#include "proxy/error_page.h"

namespace flickport {
namespace {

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
    EXPECT_EQ(BadAddressReply("nowhere.test", "81"), kBadAddressReply);
}

TEST(ErrorPage, LengthRequiredReplyHasTheSameForm)
{
    const std::string page = "<html>\r\n"
                             "<head><title>Length required!</title></head>\r\n"
                             "<body>\r\n"
                             "<H1>Length required!</H1>\r\n"
                             "<P>\r\n"
                             "Request bodies sent in chunks are not relayed.\r\n"
                             "<P>\r\n"
                             "Send the body with a Content-Length.\r\n"
                             "<P>\r\n"
                             "<H2>Error 411</H2>\r\n"
                             "<P>\r\n"
                             "</body>\r\n"
                             "</html>\r\n";
    EXPECT_EQ(LengthRequiredReply(), "HTTP/1.0 411 Length Required\r\nContent-type: text/html\r\nContent-length: " +
                                         std::to_string(page.size()) + "\r\nproxy-Connection: close\r\n\r\n" + page);
}

TEST(ErrorPage, UnframedBodyReplyHasTheSameForm)
{
    const std::string page = "<html>\r\n"
                             "<head><title>Bad request!</title></head>\r\n"
                             "<body>\r\n"
                             "<H1>Bad request!</H1>\r\n"
                             "<P>\r\n"
                             "The request's Content-Length does not give one length.\r\n"
                             "<P>\r\n"
                             "Send one Content-Length of digits alone.\r\n"
                             "<P>\r\n"
                             "<H2>Error 400</H2>\r\n"
                             "<P>\r\n"
                             "</body>\r\n"
                             "</html>\r\n";
    EXPECT_EQ(UnframedBodyReply(), "HTTP/1.0 400 Bad Request\r\nContent-type: text/html\r\nContent-length: " +
                                       std::to_string(page.size()) + "\r\nproxy-Connection: close\r\n\r\n" + page);
}

TEST(ErrorPage, ControlCharacterReplyIsABadRequest)
{
    const std::string reply = ControlCharacterReply();
    EXPECT_TRUE(reply.starts_with("HTTP/1.0 400 Bad Request\r\n")) << reply;
    EXPECT_NE(reply.find("The request's head holds a control character.\r\n"), std::string::npos) << reply;
    EXPECT_NE(reply.find("<H2>Error 400</H2>"), std::string::npos) << reply;
}

TEST(ErrorPage, LengthCountsEveryByteOfThePage)
{
    const std::string page = "a\r\nb\r\n";
    EXPECT_EQ(HtmlErrorReply(page, "404 Not Found"),
              "HTTP/1.0 404 Not Found\r\nContent-type: text/html\r\nContent-length: 6\r\n"
              "proxy-Connection: close\r\n\r\na\r\nb\r\n");
}

} // namespace
} // namespace flickport
