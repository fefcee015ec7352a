/*
 * Tests the range helpers with tables of header lines and request heads. Each row is traced with
 * SCOPED_TRACE, so a failing row names its input.
 */
#include "detection/partial_content.h"

#include <gtest/gtest.h>

namespace flickport {
namespace {

struct RangeCase {
    const char* line;
    std::optional<ContentRange> range;
};

TEST(PartialContent, ContentRangeLines)
{
    // The rows cover case-insensitive names and units, blanks around the value, and the "*" total
    // read as -1. They also cover the refused forms: unsatisfied, reversed, missing total, another
    // unit, a non-digit, a leading dash and another header name.
    const RangeCase cases[] = {
        {"Content-Range: bytes 0-99/1000", ContentRange{0, 99, 1000}},
        {"content-range:bytes 0-0/*", ContentRange{0, 0, -1}},
        {"CONTENT-RANGE:  Bytes 100-199/200 ", ContentRange{100, 199, 200}},
        {"Content-Range: bytes */1000", std::nullopt},
        {"Content-Range: bytes 99-0/1000", std::nullopt},
        {"Content-Range: bytes 0-99", std::nullopt},
        {"Content-Range: items 0-99/1000", std::nullopt},
        {"Content-Range: bytes 0-x/1000", std::nullopt},
        {"Content-Range: bytes -1-99/1000", std::nullopt},
        {"X-Content-Range: bytes 0-99/1000", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        const auto range = ParseContentRange(c.line);
        // ASSERT stops this row before the fields are read when only one side has a value.
        ASSERT_EQ(range.has_value(), c.range.has_value());
        if (range) {
            EXPECT_EQ(range->first, c.range->first);
            EXPECT_EQ(range->last, c.range->last);
            EXPECT_EQ(range->total, c.range->total);
        }
    }
}

TEST(PartialContent, OnlyA206FromTheFirstByteStandsForA200)
{
    const auto whole = AsVideoResponse(200, 5000, std::nullopt, false);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->length, 5000);
    EXPECT_FALSE(whole->partial);

    // A 206 of bytes 0-99 out of 5000 stands for a 200 of length 5000, the total from the range,
    // not the 100 bytes actually sent.
    const auto first = AsVideoResponse(206, 100, ContentRange{0, 99, 5000}, true);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->length, 5000) << "the whole video's length, not the part's";
    EXPECT_TRUE(first->partial);
    EXPECT_EQ(AsVideoResponse(206, 100, ContentRange{0, 99, -1}, true)->length, -1);

    // The same 206 is refused when the request did not ask for "bytes=0-", when the range starts
    // later, or when no single range was parsed. Any status other than 200 or 206 is refused too.
    EXPECT_FALSE(AsVideoResponse(206, 100, ContentRange{0, 99, 5000}, false)) << "the client asked for this part";
    EXPECT_FALSE(AsVideoResponse(206, 100, ContentRange{1, 100, 5000}, true));
    EXPECT_FALSE(AsVideoResponse(206, 100, std::nullopt, true)) << "a multipart answer names no single range";
    EXPECT_FALSE(AsVideoResponse(304, -1, std::nullopt, true));
}

TEST(PartialContent, OnlyBytesFromZeroToTheEndAsksForTheWholeVideo)
{
    const std::pair<const char*, bool> cases[] = {
        {"Range: bytes=0-", true},    {"range:BYTES=0- ", true},       {"Range: bytes=000-", true},
        {"Range: bytes=0-99", false}, {"Range: bytes=0-0", false},     {"Range: bytes=100-", false},
        {"Range: bytes=-500", false}, {"Range: bytes=0-,100-", false}, {"Range: items=0-", false},
        {"Range: bytes 0-", false},   {"X-Range: bytes=0-", false},
    };
    for (const auto& [line, asks] : cases) {
        SCOPED_TRACE(line);
        // Each Range line is placed in a full request head with CRLF endings, so line splitting
        // and end stripping are tested as well.
        EXPECT_EQ(AsksFromStartToEnd("GET /v.mp4 HTTP/1.1\r\nHost: h\r\n" + std::string(line) + "\r\n\r\n"), asks);
    }
    EXPECT_FALSE(AsksFromStartToEnd("GET /v.mp4 HTTP/1.1\r\nHost: h\r\n\r\n")) << "no Range line";
    // Two Range lines fail even though the first one alone would pass, since exactly one Range
    // line is required.
    EXPECT_FALSE(AsksFromStartToEnd("GET /v.mp4 HTTP/1.1\r\nRange: bytes=0-\r\nRange: bytes=0-99\r\n\r\n"))
        << "two Range lines say no one thing";
}

TEST(PartialContent, RangeLinesAreTakenOutOfTheRequest)
{
    // Range and If-Range lines are removed whatever their case. X-Range stays because its name
    // differs, and the blank line that ends the head is kept.
    EXPECT_EQ(WithoutRangeLines("GET /v.mp4 HTTP/1.1\r\nHost: h\r\nrange: bytes=0-\r\nIf-Range: \"e\"\r\n"
                                "X-Range: kept\r\n\r\n"),
              "GET /v.mp4 HTTP/1.1\r\nHost: h\r\nX-Range: kept\r\n\r\n");
}

} // namespace
} // namespace flickport
