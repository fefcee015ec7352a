/*
 * Tests ReadReply, which reads an HTTP reply from a byte source into an HttpReply with its status
 * code, declared length, head (line ends rewritten as CRLF) and body. The body is read by
 * Content-Length, as chunks, or until close, and is capped by kMaxReplyBody. Page reads keep only
 * the status line of replies other than 200 and 302, service reads fail them, and a requested stop
 * fails the read.
 */
#include "resolvers/reply_reader.h"

#include <gtest/gtest.h>

#include "resolvers/reply_limits.h"

namespace flickport {
namespace {

// Feeds a fixed byte string through BufferByteSource, reading as a page with a stop token that
// never fires unless one is given.
std::optional<HttpReply> Read(const std::string& bytes, ReplyUse use = ReplyUse::Page, const std::stop_token& stop = {})
{
    BufferByteSource source(bytes);
    return ReadReply(source, use, stop);
}

TEST(ReplyReader, SizedBodyAndTheHead)
{
    // The bare LF after the length line comes back as CRLF in head, and bytes past the five-byte
    // length are left unread.
    const auto reply = Read("HTTP/1.1 200 OK\r\nContent-Length: 5\nX-A: b\r\n\r\nhelloEXTRA");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->statuscode, 200);
    EXPECT_EQ(reply->contentlength, 5);
    EXPECT_EQ(reply->head, "HTTP/1.1 200 OK\r\nContent-Length: 5\r\nX-A: b\r\n\r\n");
    EXPECT_EQ(reply->body, "hello");
}

TEST(ReplyReader, BodyForms)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::string> body;
        std::int32_t contentlength;
    };
    // For chunked bodies contentlength ends as the last chunk size read: 0 after a final chunk,
    // and 16 (hex 10) when that chunk came short. Only the last Transfer-Encoding line counts, so
    // identity with length 3 reads "3\r\n" raw. A chunk extension after ";" is ignored, and 1a is
    // 26. A Content-Length that is not a number, or has no space after the colon, reads as 0.
    const Case cases[] = {
        {"unsized until close", "HTTP/1.1 200 OK\r\n\r\nall of it", "all of it", -1},
        {"chunked with extension",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n1a;name=x\r\n"
         "abcdefghijklmnopqrstuvwxyz\r\n0\r\n\r\n",
         "abcdefghijklmnopqrstuvwxyz", 0},
        {"chunked, header case and empty lines",
         "HTTP/1.1 200 OK\r\ntransfer-encoding: Chunked\r\n\r\n"
         "3\r\nabc\r\n\r\n\r\n2 \r\nde\r\n0\r\n",
         "abcde", 0},
        {"last transfer-encoding counts",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n"
         "Transfer-Encoding: identity\r\nContent-Length: 3\r\n\r\n3\r\nabc",
         "3\r\n", 3},
        {"chunk size not a number ends the body",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
         "2\r\nab\r\nzz\r\ncd\r\n",
         "ab", 0},
        {"short chunk keeps what came",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
         "10\r\nabc",
         "abc", 16},
        {"chunked without the final chunk fails",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
         "2\r\nab\r\n",
         std::nullopt, 2},
        {"short sized body keeps what came", "HTTP/1.1 200 OK\r\nContent-Length: 10\r\n\r\nabc", "abc", 10},
        {"length not a number is 0", "HTTP/1.1 200 OK\r\nContent-Length: x\r\n\r\nabc", "", 0},
        {"length without a space is 0", "HTTP/1.1 200 OK\r\nContent-Length:3\r\n\r\nabc", "", 0},
        {"length past the cap fails", "HTTP/1.1 200 OK\r\nContent-Length: 2000000000\r\n\r\nabc", std::nullopt, 0},
        {"chunk past the cap fails",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
         "7fffffff\r\nabc",
         std::nullopt, 0},
        {"headers cut off fail", "HTTP/1.1 200 OK\r\nContent-Length: 3\r\n", std::nullopt, 0},
    };
    for (const Case& c : cases) {
        const auto reply = Read(c.bytes);
        ASSERT_EQ(reply.has_value(), c.body.has_value()) << c.name;
        // Cases expecting nullopt only check that the read failed.
        if (!reply)
            continue;
        EXPECT_EQ(reply->body, *c.body) << c.name;
        EXPECT_EQ(reply->contentlength, c.contentlength) << c.name;
    }
}

TEST(ReplyReader, StatusLines)
{
    // An empty stream or a blank first line fails, but a non-numeric code reads as 0 rather than
    // failing.
    EXPECT_FALSE(Read(""));
    EXPECT_FALSE(Read("\r\nHTTP/1.1 200 OK\r\n\r\n"));
    EXPECT_EQ(Read("HTTP/1.1 abc OK\r\n\r\n")->statuscode, 0);
    // Read as the sites' old clients read it, sign and all; the other
    // readings of a status line are in the head reader's tests.
    EXPECT_EQ(Read("HTTP/1.1 +200 OK\r\n\r\n")->statuscode, 200);
}

TEST(ReplyReader, PageRepliesOtherThan200And302StopAfterTheStatusLine)
{
    // Read as a page, a 404 stops after the status line, so head is that line alone and the body
    // stays empty; a 302 is read in full.
    const auto notFound = Read("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nnope");
    ASSERT_TRUE(notFound);
    EXPECT_EQ(notFound->statuscode, 404);
    EXPECT_EQ(notFound->head, "HTTP/1.1 404 Not Found\r\n");
    EXPECT_EQ(notFound->body, "");
    const auto moved = Read("HTTP/1.1 302 Found\r\nLocation: http://x/\r\nContent-Length: 2\r\n\r\nab");
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->head, "HTTP/1.1 302 Found\r\nLocation: http://x/\r\nContent-Length: 2\r\n\r\n");
    EXPECT_EQ(moved->body, "ab");
}

TEST(ReplyReader, ServiceRepliesNeed200)
{
    // Service reads fail on anything but 200, a redirect included.
    EXPECT_FALSE(Read("HTTP/1.1 302 Found\r\nContent-Length: 0\r\n\r\n", ReplyUse::Service));
    EXPECT_FALSE(Read("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n", ReplyUse::Service));
    const auto ok = Read("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", ReplyUse::Service);
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->body, "ok");
}

TEST(ReplyReader, StopFailsBetweenHeaderLinesAndUnsizedReads)
{
    std::stop_source stop;
    stop.request_stop();
    // The stop is requested beforehand, so the read fails even though the reply is complete and
    // sized.
    EXPECT_FALSE(Read("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok", ReplyUse::Page, stop.get_token()));
}

TEST(ReplyReader, UnsizedBodyPastTheCapFails)
{
    // A body read until close may reach exactly kMaxReplyBody bytes; one byte more fails the read.
    const std::string big = "HTTP/1.1 200 OK\r\n\r\n" + std::string(kMaxReplyBody + 1, 'x');
    EXPECT_FALSE(Read(big));
    const std::string exact = "HTTP/1.1 200 OK\r\n\r\n" + std::string(kMaxReplyBody, 'x');
    EXPECT_EQ(Read(exact)->body.size(), kMaxReplyBody);
}

} // namespace
} // namespace flickport
