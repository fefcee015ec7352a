/*
 * Checks SplitUrl against a table of addresses and the parts each one should give: default ports,
 * user info, a bracketed IPv6 host, an empty port, a dropped fragment and text with no scheme. It
 * then checks that Target joins the path and parameters again.
 */
#include <gtest/gtest.h>

#include "sockets/url_parts.h"

namespace flickport {
namespace {

struct UrlCase {
    const char* url;
    UrlParts parts;
};

// Each entry lists its parts in UrlParts field order: scheme, user, password, host, port, path,
// parameters.
const UrlCase kCases[] = {
    {"http://www.example.com/path", {"http", "", "", "www.example.com", "80", "/path", ""}},
    {"http://www.example.com:8080/a/b?x=1&y=2", {"http", "", "", "www.example.com", "8080", "/a/b", "x=1&y=2"}},
    {"http://u:p@host/", {"http", "u", "p", "host", "80", "/", ""}},
    {"http://u@host:81", {"http", "u", "", "host", "81", "/", ""}},
    {"http://host?q", {"http", "", "", "host", "80", "/", "q"}},
    {"http://host/p#frag", {"http", "", "", "host", "80", "/p", ""}},
    {"https://host/s", {"https", "", "", "host", "443", "/s", ""}},
    {"ftp://host/f", {"ftp", "", "", "host", "21", "/f", ""}},
    {"http://[::1]:8080/v6", {"http", "", "", "::1", "8080", "/v6", ""}},
    {"http://host:/p", {"http", "", "", "host", "80", "/p", ""}},
    // No scheme: host[:port] as CONNECT gives it, or an origin-form target.
    {"www.example.com:443", {"http", "", "", "www.example.com", "443", "/", ""}},
    {"host/path?a", {"http", "", "", "host", "80", "/path", "a"}},
    {"/morvaflvid=12&x=1", {"http", "", "", "", "80", "/morvaflvid=12&x=1", ""}},
    {"/index.html?a=b", {"http", "", "", "", "80", "/index.html", "a=b"}},
    {"", {"http", "", "", "", "80", "/", ""}},
};

TEST(SplitUrl, Table)
{
    for (const auto& c : kCases) {
        // All cases share one EXPECT_EQ, so the trace names the url that failed.
        SCOPED_TRACE(c.url);
        EXPECT_EQ(SplitUrl(c.url), c.parts);
    }
}

TEST(SplitUrl, TargetJoinsPathAndParameters)
{
    EXPECT_EQ(SplitUrl("http://h/p?x=1").Target(), "/p?x=1");
    EXPECT_EQ(SplitUrl("http://h/p").Target(), "/p");
    // With no path, the path defaults to "/", so Target gives "/" and no "?".
    EXPECT_EQ(SplitUrl("http://h").Target(), "/");
}

} // namespace
} // namespace flickport
