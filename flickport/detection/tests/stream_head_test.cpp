/*
 * Checks both stream heads as exact text: a fixed start, then the Content-Length line or nothing,
 * then each head's fixed tail. Any change of order or spelling in the heads must also be made
 * here.
 */
#include "detection/stream_head.h"

#include <gtest/gtest.h>

namespace flickport {
namespace {

// The lines HeadStart writes, shared by both heads.
constexpr const char* kHeadBefore = "HTTP/1.0 200 OK\r\n"
                                    "Server: nginx/0.5.32\r\n"
                                    "Date: Mon, 26 Nov 2007 00:48:10 GMT\r\n"
                                    "Content-Type: video/x-flv\r\n";
// The main head's lines after Content-Length, ending with the blank line that closes the head.
constexpr const char* kMainHeadAfter = "Last-Modified: Mon, 19 Nov 2007 04:54:51 GMT\r\n"
                                       "Expires: Tue, 25 Nov 2008 00:48:48 GMT\r\n"
                                       "Accept-Ranges: bytes\r\n"
                                       "Cache-Control: no-store, no-cache\r\n"
                                       "Pragma: no-cache\r\n"
                                       "Expires: -1\r\n"
                                       "Connection: close\r\n"
                                       "\r\n";

struct MainHeadCase {
    std::int64_t contentLength;
    std::int64_t total;
    const char* lengthLine;
};

TEST(MainStreamHead, ContentLengthRule)
{
    // The registered length wins over the task's total. A zero registered length falls back to the
    // total, and a zero or negative total leaves the line out.
    const MainHeadCase cases[] = {
        {5000, 7000, "Content-Length: 5000\r\n"}, // the registered length wins
        {0, 7000, "Content-Length: 7000\r\n"},    // else the task's total length
        {0, 0, ""},                               // neither known
        {0, -1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MainStreamHead(c.contentLength, c.total), std::string(kHeadBefore) + c.lengthLine + kMainHeadAfter)
            << c.contentLength << " " << c.total;
    }
}

// The PAC head allows long caching with max-age, where the main head forbids caching.
constexpr const char* kPacHeadAfter = "Last-Modified: Mon, 19 Nov 2007 04:54:51 GMT\r\n"
                                      "Expires: Tue, 25 Nov 2008 00:48:48 GMT\r\n"
                                      "Cache-Control: max-age=31536000\r\n"
                                      "Accept-Ranges: bytes\r\n"
                                      "Connection: close\r\n"
                                      "\r\n";

TEST(PacStreamHead, FixedTextWithKnownLength)
{
    EXPECT_EQ(PacStreamHead(4096), std::string(kHeadBefore) + "Content-Length: 4096\r\n" + kPacHeadAfter);
}

TEST(PacStreamHead, UnknownLengthLeavesLineOut)
{
    // -1 drops the Content-Length line, so the tail follows kHeadBefore directly.
    EXPECT_EQ(PacStreamHead(-1), std::string(kHeadBefore) + kPacHeadAfter);
}

} // namespace
} // namespace flickport
