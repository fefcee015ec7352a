/*
 * Checks ForwardedHeaders on whole request heads: the request line is skipped, hop-by-hop and
 * downloader-set lines are dropped, Range is kept only with keepRange, the blank line ends the
 * head, malformed lines are skipped and bare line feeds work. It also checks that HasReferer
 * matches only the exact name, in any case.
 */
#include "forwarded_headers.h"

#include <gtest/gtest.h>

using dlmgr::ForwardedHeaders;
using dlmgr::HasReferer;
using Lines = std::vector<std::string>;

TEST(ForwardedHeaders, KeepsEndToEndLinesAndDropsTheConnectionsOwn)
{
    const std::string head =
        "GET http://v.example/a.flv HTTP/1.1\r\nHost: v.example\r\nUser-Agent: UA\r\n"
        "Proxy-Connection: keep-alive\r\nCookie: k=v\r\nAccept-Encoding: gzip\r\nRange: bytes=10-\r\n\r\n"
        "Body: not a header\r\n";
    EXPECT_EQ(ForwardedHeaders(head, false), (Lines{"User-Agent: UA", "Cookie: k=v"}));
    // Kept lines come back in their order in the head, so Range comes last here.
    EXPECT_EQ(ForwardedHeaders(head, true), (Lines{"User-Agent: UA", "Cookie: k=v", "Range: bytes=10-"}));
}

TEST(ForwardedHeaders, SkipsMalformedLinesAndTakesBareLineFeeds)
{
    // "no colon", "Bad Name: x" and ": empty" are each skipped, leaving only Accept.
    EXPECT_EQ(ForwardedHeaders("GET / HTTP/1.0\nno colon\nBad Name: x\n: empty\nAccept: */*\n", false),
              (Lines{"Accept: */*"}));
    EXPECT_TRUE(ForwardedHeaders("", true).empty());
}

TEST(ForwardedHeaders, FindsRefererInAnyCase)
{
    EXPECT_TRUE(HasReferer({"REFERER: http://p/"}));
    EXPECT_FALSE(HasReferer({"Referrer-Policy: none"}));
}
