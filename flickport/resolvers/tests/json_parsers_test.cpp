// The parsers of the sites that answer in JSON without further requests:
// sohu blog, sohu TV and the two cctv services.
#include <gtest/gtest.h>

#include "resolvers/cctv_act_site.h"
#include "resolvers/cctv_video_site.h"
#include "resolvers/sohu_blog_site.h"
#include "resolvers/sohu_tv_site.h"
#include "support/fake_session.h"
#include "support/fixtures.h"
#include "support/parser_cases.h"

namespace flickport {
namespace {

using testing::FakeSession;
using testing::ReadFixture;
using testing::RunParserCases;

TEST(CountFields, Cases)
{
    EXPECT_EQ(CountFields("abc", ','), 1);
    EXPECT_EQ(CountFields("a,b", ','), 2);
    // A trailing separator adds no field, so "a,b," counts 2 like "a,b"; an empty text and a lone
    // separator still count 1.
    EXPECT_EQ(CountFields("a,b,", ','), 2);
    EXPECT_EQ(CountFields(",", ','), 1);
    EXPECT_EQ(CountFields("", ','), 1);
}

// With count at 0 the parser counts the comma-separated fileIds (3 in the fixture) into count and
// appends nothing.
TEST(SohuBlogParser, CountingModeCountsFileIdsAndLeavesTheList)
{
    FakeSession thread;
    ResultList list;
    std::int32_t count = 0;
    EXPECT_TRUE(ParseSohuBlog(thread, list, ReadFixture("sohu_blog_info.json"), count));
    EXPECT_EQ(count, 3);
    EXPECT_TRUE(list.empty());
}

TEST(SohuBlogParser, CountingModeFailures)
{
    // Each body lacks something counting needs: the data object, the fileIds field, or an id list
    // holding more than blanks; each failure leaves count at 0.
    const char* bodies[] = {
        R"({"status":1,"fileIds":"1,2"})",
        R"({"data":{"id":"1"}})",
        R"({"data":{"fileIds":"  ","x":1}})",
    };
    for (const char* body : bodies) {
        FakeSession thread;
        ResultList list;
        std::int32_t count = 0;
        EXPECT_FALSE(ParseSohuBlog(thread, list, body, count)) << body;
        EXPECT_EQ(count, 0) << body;
    }
}

TEST(SohuBlogParser, CollectingModeAppendsTheBlockAddress)
{
    FakeSession thread;
    ResultList list;
    // A nonzero count makes the parser collect a block address instead of counting, and count is
    // left as it was.
    std::int32_t count = 3;
    EXPECT_TRUE(ParseSohuBlog(thread, list, ReadFixture("sohu_blog_block.json"), count));
    // An empty flvUrl still succeeds but adds nothing, while a body without flvUrl fails, so only
    // the fixture's address reaches the list.
    EXPECT_TRUE(ParseSohuBlog(thread, list, R"({"data":{"flvUrl":"","x":1}})", count));
    EXPECT_FALSE(ParseSohuBlog(thread, list, R"({"data":{"url":"http://x"}})", count));
    EXPECT_EQ(list, ResultList{"http://data.vod.sohu.com/block1.flv"});
    EXPECT_EQ(count, 3);
}

// Adapts ParseSohuTv to the shape RunParserCases takes; count starts at 7 so the check shows a
// success resets it to 0 and a failure leaves it untouched.
bool SohuTv(ResolverSession& thread, ResultList& list, const std::string& body)
{
    std::int32_t count = 7;
    const bool result = ParseSohuTv(thread, list, body, count);
    EXPECT_EQ(count, result ? 0 : 7);
    return result;
}

TEST(SohuTvParser, Cases)
{
    // The walk over clipsURL ends at the first empty string, so "a","","b" yields only "a"; a list
    // whose end marker is not found succeeds with no addresses, and a body without clipsURL fails.
    RunParserCases(SohuTv, {
                               {"fixture",
                                ReadFixture("sohu_tv_vrs.json"),
                                true,
                                {"http://data.vod.itc.cn/a1.mp4", "http://data.vod.itc.cn/a2.mp4"}},
                               {"quotes only end the walk", R"({"clipsURL":["a","",  "b"],"x":1})", true, {"a"}},
                               {"no end marker", R"({"clipsURL":["a","b"]})", true, {}},
                               {"no clips", R"({"clips":["a"],"x":1})", false, {}},
                           });
}

TEST(CctvActParser, Cases)
{
    // Each address gets the flash host prefix; the fixture shows the first url anywhere in the
    // body is taken. An empty url succeeds with nothing appended, and both a video key and a url
    // are required.
    RunParserCases(
        ParseCctvAct,
        {
            {"fixture: the first url anywhere",
             ReadFixture("cctv_act.json"),
             true,
             {"http://v.cctv.com/flash//flash/ignored.flv"}},
            {"top-level url", R"({"video":{},"url":"mp4/a.flv","x":1})", true, {"http://v.cctv.com/flash/mp4/a.flv"}},
            {"empty url", R"({"video":{},"url":"","x":1})", true, {}},
            {"no video", R"({"url":"mp4/a.flv","x":1})", false, {}},
            {"no url", R"({"video":{"x":1}})", false, {}},
        });
}

// Builds a chapters array of count entries with urls c/0.flv, c/1.flv and so on, each entry
// followed by a comma.
std::string Chapters(int count)
{
    std::string text = R"({"video":{"chapters":[)";
    for (int i = 0; i < count; ++i)
        text += R"({"url":"c/)" + std::to_string(i) + R"(.flv","d":"1"},)";
    return text + "]}}";
}

TEST(CctvVideoParser, Cases)
{
    struct Case {
        const char* name;
        std::string body;
        bool result;
        std::size_t count;
    };
    // The parser keeps at most 201 addresses, so 300 chapters give 201. An empty list fails, an
    // empty url ends the walk after the entries before it, and a url not followed by its end
    // marker adds nothing while the parse still succeeds.
    const Case cases[] = {
        {"three", Chapters(3), true, 3},
        {"300 chapters give 201 addresses", Chapters(300), true, 201},
        {"exactly 201", Chapters(201), true, 201},
        {"empty list", R"({"chapters":[],"x":1})", false, 0},
        {"no chapters", R"({"video":{}})", false, 0},
        {"empty url ends the walk", R"({"chapters":[{"url":"a","x":1},{"url":"","x":1},{"url":"b","x":1}]})", true, 1},
        {"url without its end", R"({"chapters":[{"url":"a"}]})", true, 0},
    };
    for (const Case& c : cases) {
        FakeSession thread;
        ResultList list;
        EXPECT_EQ(ParseCctvVideo(thread, list, c.body), c.result) << c.name;
        EXPECT_EQ(list.size(), c.count) << c.name;
    }
    FakeSession thread;
    ResultList list;
    ParseCctvVideo(thread, list, Chapters(2));
    // Chapter order is kept, and each url gets the flash host prefix.
    EXPECT_EQ(list, (ResultList{"http://v.cctv.com/flash/c/0.flv", "http://v.cctv.com/flash/c/1.flv"}));
}

TEST(CctvVideoParser, StopFlagEndsTheWalk)
{
    FakeSession thread;
    // With stop already set, the walk ends before the first chapter, so the parse fails and the
    // list stays empty.
    thread.stop = true;
    ResultList list;
    EXPECT_FALSE(ParseCctvVideo(thread, list, Chapters(3)));
    EXPECT_TRUE(list.empty());
}

} // namespace
} // namespace flickport
