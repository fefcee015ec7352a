/*
 * Checks the scanner against one mixed page, a base tag and broken markup, then checks ResolveLink
 * and DecodeHtmlText on their own.
 */
#include <gtest/gtest.h>

#include "browser/page_links.h"

namespace flickport {
namespace {

using Urls = std::vector<std::string>;

TEST(PageLinks, FramesAndMediaResolvedAgainstThePage)
{
    const std::string html = R"html(<html><head><title><iframe src="/in-title"></title>
        <script>document.write('<iframe src="/by-script">');</script></head>
        <!-- <frame src="/commented"> -->
        <FRAMESET><FRAME SRC="top.html"><frame src='http://other.example/side.html#part'></FRAMESET>
        <iframe src=/ads/box?a=1&amp;b=2 width=1></iframe>
        <object data="player.swf"><param name="Movie" value="../swf/player.swf"><param name="flashvars" value="v=/x"></object>
        <embed type="application/x-shockwave-flash" src="//cdn.example/p.swf">
        <video src="clip.mp4"><source src="clip.webm"></video>
        <iframe src="javascript:void(0)"></iframe><embed src="mailto:a@b"><iframe src="top.html">
        </html>)html";
    // Frames: "top.html" against /dir/page.html?x=1 gives /dir/top.html. The #part fragment is
    // cut, &amp; in the unquoted src is decoded, and the second top.html is dropped as a repeat.
    // The title, script, comment and javascript: iframes never appear.
    const PageLinks links = ScanPageLinks(html, "http://site.example/dir/page.html?x=1");
    EXPECT_EQ(links.frames, (Urls{"http://site.example/dir/top.html", "http://other.example/side.html",
                                  "http://site.example/ads/box?a=1&b=2"}));
    // Media: ../swf/player.swf from /dir/ climbs to /swf/, and //cdn.example takes the page's http
    // scheme. The flashvars param is not a media name, and mailto: is refused.
    EXPECT_EQ(links.media, (Urls{"http://site.example/dir/player.swf", "http://site.example/swf/player.swf",
                                 "http://cdn.example/p.swf", "http://site.example/dir/clip.mp4",
                                 "http://site.example/dir/clip.webm"}));
}

TEST(PageLinks, BaseHrefChangesWhereLinksPoint)
{
    const auto links =
        ScanPageLinks(R"(<base href="https://b.example/root/"><embed src="m.swf">)", "http://site.example/");
    EXPECT_EQ(links.media, (Urls{"https://b.example/root/m.swf"}));
}

TEST(PageLinks, BrokenMarkupEndsQuietly)
{
    // Each input is empty, ends inside a tag, comment or raw-text element, or has only tags whose
    // names collect nothing.
    for (const char* html :
         {"<", "<iframe src=\"/open", "<!-- never closed <iframe src=/x>", "<script>", "<iframe src=", "<<<>>>", ""})
        EXPECT_EQ(ScanPageLinks(html, "http://s/"), PageLinks{}) << html;
}

TEST(ResolveLink, OnlyWebAddressesComeBack)
{
    EXPECT_EQ(ResolveLink("http://a/b/c", "d"), "http://a/b/d");
    EXPECT_EQ(ResolveLink("http://a/b/c", "  /e?f=g  "), "http://a/e?f=g");
    EXPECT_EQ(ResolveLink("http://a/b/c", "HTTPS://x/"), "https://x/");
    EXPECT_EQ(ResolveLink("http://a/b/c", "file:///etc/passwd"), std::nullopt);
    EXPECT_EQ(ResolveLink("http://a/b/c", ""), std::nullopt);
    EXPECT_EQ(ResolveLink("http://a/b/c", "x\r\ny"), std::nullopt);
    EXPECT_EQ(ResolveLink("about:blank", "z"), std::nullopt);
}

TEST(DecodeHtmlText, CharacterReferences)
{
    EXPECT_EQ(DecodeHtmlText("a&amp;b&lt;&#65;&#x42;&QUOT;&unknown;&"), "a&b<AB\"&unknown;&");
    EXPECT_EQ(DecodeHtmlText("&#20013;"), "\xE4\xB8\xAD");
    // Code point zero and a lone surrogate both become U+FFFD (EF BF BD).
    EXPECT_EQ(DecodeHtmlText("&#0;&#xD800;"), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

} // namespace
} // namespace flickport
