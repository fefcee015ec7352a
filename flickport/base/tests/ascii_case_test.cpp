/*
 * Checks that only ASCII letters fold while bytes above 0x7F stay as they are, and that the
 * case-insensitive equality, prefix, containment and positional search work.
 */
#include <gtest/gtest.h>

#include "base/ascii_case.h"

namespace flickport {
namespace {

TEST(AsciiCase, OnlyAsciiLettersFold)
{
    EXPECT_EQ(ToLowerAscii("Content-TYPE: Video/X-FLV"), "content-type: video/x-flv");
    EXPECT_EQ(ToUpperAscii("keep-alive"), "KEEP-ALIVE");
    const std::string eightBit = "\xC4\xE3\xBA\xC3"; // a code-page text stays as it is
    EXPECT_EQ(ToLowerAscii(eightBit), eightBit);
    EXPECT_EQ(ToUpperAscii(eightBit), eightBit);
}

TEST(AsciiCase, Comparisons)
{
    EXPECT_TRUE(EqualsNoCase("About:Blank", "about:blank"));
    EXPECT_FALSE(EqualsNoCase("about:blank2", "about:blank"));
    EXPECT_TRUE(StartsWithNoCase("CONTENT-LENGTH: 5", "content-length:"));
    EXPECT_FALSE(StartsWithNoCase("Content", "content-length:"));
    EXPECT_TRUE(ContainsNoCase("Connection: Close", "CLOSE"));
    EXPECT_FALSE(ContainsNoCase("Connection: keep", "CLOSE"));
}

TEST(AsciiCase, FindFromAPosition)
{
    const std::string html = "<script>a</SCRIPT><script>b</script>";
    // "<script>a" fills offsets 0 to 8, so the upper-case closing tag at 9 is found despite its
    // case.
    EXPECT_EQ(FindNoCase(html, "</script"), 9u);
    // Starting at 10 passes the first tag. "</SCRIPT><script>b" fills 9 to 26, so the next match
    // is at 27.
    EXPECT_EQ(FindNoCase(html, "</script", 10), 27u);
    EXPECT_EQ(FindNoCase(html, "</style"), std::string::npos);
    // A start past the end gives npos instead of reading out of range.
    EXPECT_EQ(FindNoCase(html, "<", html.size() + 1), std::string::npos);
}

} // namespace
} // namespace flickport
