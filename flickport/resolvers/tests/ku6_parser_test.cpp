/*
 * Tests ParseKu6, which reads the f field inside data, splits it on commas, unescapes each part
 * with UnescapeKu6 and fetches each file address with Ku6FileRequestLines, appending the Location
 * from each reply. FakeSession serves canned replies by address and records each fetch with the
 * request-lines function it used, so the tests check both the order of requests and the collected
 * list.
 */
#include "resolvers/ku6_site.h"

#include <gtest/gtest.h>

#include "support/fake_session.h"
#include "support/fixtures.h"
#include "support/parser_cases.h"

namespace flickport {
namespace {

using testing::FakeSession;
using testing::ReadFixture;

// Wraps a comma-separated file list as the f field of a data object, with fields on both sides so
// the field's end can be found.
std::string Ku6Reply(const std::string& files)
{
    return R"({"data":{"t":"x","f":")" + files + R"(","v":"1"}})";
}

TEST(Ku6Parser, FixtureFetchesEveryFileInOrder)
{
    FakeSession thread;
    const std::string location = ReadFixture("ku6_file_reply.json");
    // Only the first and third files get replies; the second has none, so its fetch fails.
    thread.replies["http://v.ku6.com/v/one.f4v"] = {location, ""};
    thread.replies["http://cdn.ku6.com/three.f4v"] = {R"({"Location":"http://vfile/3"})", ""};
    ResultList list;
    EXPECT_TRUE(ParseKu6(thread, list, ReadFixture("ku6_player_data.json")));
    // The escaped slashes are decoded, and a part holding "/s" moves to the
    // backup host; its fetch fails here, so it is skipped.
    ASSERT_EQ(thread.fetched.size(), 3u);
    EXPECT_EQ(thread.fetched[0].first, "http://v.ku6.com/v/one.f4v");
    EXPECT_EQ(thread.fetched[1].first, "http://main.gslb.ku6.com/s1/two.f4v");
    EXPECT_EQ(thread.fetched[2].first, "http://cdn.ku6.com/three.f4v");
    for (const auto& f : thread.fetched)
        EXPECT_EQ(f.second, &Ku6FileRequestLines);
    // The first Location comes from the fixture reply, the second from the third file's bare
    // Location object.
    EXPECT_EQ(list, (ResultList{"http://vfile.ku6.com/file/one.f4v?token=a1", "http://vfile/3"}));
}

TEST(Ku6Parser, EmptyElementEndsTheList)
{
    FakeSession thread;
    ResultList list;
    // The empty part between the two commas ends the list, so the second address is never fetched.
    EXPECT_TRUE(ParseKu6(thread, list, Ku6Reply("http://a/1,,http://a/2")));
    ASSERT_EQ(thread.fetched.size(), 1u);
    EXPECT_EQ(thread.fetched[0].first, "http://a/1");
}

TEST(Ku6Parser, FileRepliesWithoutACompleteLocationAreSkipped)
{
    FakeSession thread;
    // The first reply lacks its closing brace and the second has no Location key; both are skipped
    // without failing the parse.
    thread.replies["http://a/1"] = {R"({"Location":"http://x/1")", ""};
    thread.replies["http://a/2"] = {R"({"Other":"http://x/2"})", ""};
    thread.replies["http://a/3"] = {R"({"Location":"http://x/3"})", ""};
    ResultList list;
    EXPECT_TRUE(ParseKu6(thread, list, Ku6Reply("http://a/1,http://a/2,http://a/3")));
    EXPECT_EQ(list, ResultList{"http://x/3"});
}

TEST(Ku6Parser, MissingMarkersAndBadEscapesFail)
{
    // data must come before f, so an f found only ahead of data fails, as do an escape with
    // non-hex digits and one cut short.
    testing::RunParserCases(ParseKu6, {
                                          {"no data", R"({"f":"http://a/1","v":1})", false, {}},
                                          {"no f", R"({"data":{"g":"http://a/1"}})", false, {}},
                                          {"f only before data", R"({"f":"http://a/1","x":1,"data":{}})", false, {}},
                                          {"bad hex", Ku6Reply(R"(http:\u00zz/a)"), false, {}},
                                          {"short escape", Ku6Reply(R"(http://a\u00)"), false, {}},
                                      });
}

TEST(Ku6Parser, EscapeKeepsTheLowEightBits)
{
    FakeSession thread;
    EXPECT_EQ(UnescapeKu6(R"(a\u0141b\u002F)", thread), "aAb/");
    EXPECT_EQ(UnescapeKu6(R"(\\u)", thread), std::nullopt);
    // With stop set, unescaping fails once it meets an escape, while text without one still comes
    // back as is.
    thread.stop = true;
    EXPECT_EQ(UnescapeKu6(R"(a\u002f)", thread), std::nullopt);
    EXPECT_EQ(UnescapeKu6("plain", thread), "plain");
}

TEST(Ku6Parser, StopFlagEndsTheWalkBetweenFiles)
{
    FakeSession thread;
    // Stop is raised after one fetch, so the second file is never requested and the parse reports
    // failure.
    thread.stopAfterFetches = 1;
    ResultList list;
    EXPECT_FALSE(ParseKu6(thread, list, Ku6Reply("http://a/1,http://a/2")));
    EXPECT_EQ(thread.fetched.size(), 1u);
}

TEST(Ku6Parser, GzipBodyIsUnpackedAgain)
{
    FakeSession thread;
    thread.replies["http://a/1"] = {R"({"Location":"http://x/1"})", ""};
    ResultList list;
    // The player data itself arrives gzip-packed and is unpacked before it is read.
    EXPECT_TRUE(ParseKu6(thread, list, testing::GzipText(Ku6Reply("http://a/1"))));
    EXPECT_EQ(list, ResultList{"http://x/1"});
}

} // namespace
} // namespace flickport
