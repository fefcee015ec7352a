/*
 * Tests the Youku resolver in layers: the 32-bit random step, the seed-driven alphabet mix,
 * file-id and key decoding, the sid builder, and finally ParseYouku over a saved playlist and over
 * replies built by YoukuReply. ParseYouku is driven through FakeSession, whose fetch record shows
 * which segment requests were made. RedirectingSession instead answers each fetch with a redirect
 * whose Location becomes a result. The sid differs on each run, so addresses are compared after
 * WithoutSid masks it.
 */
#include "resolvers/youku_site.h"

#include <gtest/gtest.h>

#include <regex>

#include "resolvers/youku_file_id.h"
#include "support/fake_session.h"
#include "support/fixtures.h"
#include "support/parser_cases.h"

namespace flickport {
namespace {

using testing::FakeSession;
using testing::ReadFixture;

// Seed 0 steps to 0*211 + 30031 = 30031, and the returned value is that new seed divided by 65536.
TEST(YoukuRandom, SeedZeroGives30031)
{
    std::int32_t seed = 0;
    EXPECT_DOUBLE_EQ(YoukuRandom(seed), 30031.0 / 65536.0);
    EXPECT_EQ(seed, 30031);
}

TEST(YoukuRandom, WrapsAt32BitsAndKeepsTheDividendsSign)
{
    std::int32_t seed = 2147483647;
    // 2147483647 * 211 + 30031 wraps to -2147453828 in 32 bits, whose
    // remainder by 65536 keeps the minus sign.
    YoukuRandom(seed);
    EXPECT_EQ(seed, -35716);
    std::int32_t negative = -1;
    // -211 + 30031 = 29820
    YoukuRandom(negative);
    EXPECT_EQ(negative, 29820);
    // -211000 + 30031 = -180969, and C++ remainder truncates toward zero, so the new seed is
    // -49897 and stays negative.
    std::int32_t low = -1000;
    YoukuRandom(low);
    EXPECT_EQ(low, (-211000 + 30031) % 65536);
    EXPECT_LT(low, 0);
}

TEST(YoukuFileId, MixedAlphabetOfKnownSeeds)
{
    // Every mixed alphabet must be a permutation of kYoukuAlphabet, checked by sorting both. A
    // seed whose draw goes negative, such as -1000, gives nullopt.
    EXPECT_EQ(YoukuMixedAlphabet(0), "FjunR-605KWgeYO/oCaU7d\\kHLzXEDT:hSl84VIAqJyfMPZ9i2G1x_pbmw3rtsNBvc.Q");
    const auto mixed = YoukuMixedAlphabet(12345);
    ASSERT_TRUE(mixed);
    std::string sorted = *mixed;
    std::string source(kYoukuAlphabet);
    std::sort(sorted.begin(), sorted.end());
    std::sort(source.begin(), source.end());
    EXPECT_EQ(sorted, source);
    EXPECT_EQ(YoukuMixedAlphabet(-1000), std::nullopt);
}

TEST(YoukuFileId, NumbersOutsideTheAlphabetOrShortIdsFail)
{
    const std::string mixed(kYoukuAlphabet);
    // Each *-separated number picks one alphabet letter, so eleven numbers give eleven letters.
    // The lookup fails on a number past the alphabet (68 here), a negative or non-numeric part,
    // fewer than ten parts, or empty input.
    EXPECT_EQ(YoukuFileId("0*1*2*3*4*5*6*7*8*9*10", mixed), "abcdefgh%sk");
    EXPECT_EQ(YoukuFileId("0*1*2*3*4*5*6*7*8*68", mixed), std::nullopt);
    EXPECT_EQ(YoukuFileId("0*1*2*3*4*5*6*7*8*-1", mixed), std::nullopt);
    EXPECT_EQ(YoukuFileId("0*1*2*3*4*5*6*7*8*x", mixed), std::nullopt);
    EXPECT_EQ(YoukuFileId("0*1*2*3*4*5*6*7*8", mixed), std::nullopt);
    EXPECT_EQ(YoukuFileId("", mixed), std::nullopt);
}

TEST(YoukuKey, HexPartIsKey1XorTheMask)
{
    // The key is key2 followed by key1 XORed with a fixed mask, in lowercase hex with no leading
    // zeros. Here a key1 equal to the mask leaves only k2, one differing in the last bit adds 1,
    // and uppercase hex is accepted.
    EXPECT_EQ(YoukuKey("1234abcd", "k2"), "k2b76e0e68");
    EXPECT_EQ(YoukuKey("a55aa5a5", "k2"), "k2");
    EXPECT_EQ(YoukuKey("A55AA5A4", "k2"), "k21");
    // A seven-digit key1 reads as 0x0a55aa5a, so the XOR differs from the mask in every byte and
    // gives af0f0fff.
    EXPECT_EQ(YoukuKey("a55aa5a", "k2"), "k2af0f0fff");
    EXPECT_EQ(YoukuKey("xyz", "k2"), std::nullopt);
    EXPECT_EQ(YoukuKey("", "k2"), std::nullopt);
}

TEST(YoukuSid, ThreeDecimalPartsRunTogether)
{
    // Three decimal numbers are joined with no separator, after 1000 is added to the second and
    // third: 123, 0 gives 1123 and 1000, and 999, 8999 gives 1999 and 9999.
    EXPECT_EQ(YoukuSidAt(1260000000123, 123, 0), "126000000012311231000");
    EXPECT_EQ(YoukuSidAt(5, 999, 8999), "519999999");
    // The live form uses the clock and random parts, so only its all-digit shape and minimum
    // length are checked.
    EXPECT_TRUE(std::regex_match(YoukuSid(), std::regex("[0-9]{19,}")));
}

// The segment address with the sid replaced by "SID".
std::string WithoutSid(const std::string& address)
{
    return std::regex_replace(address, std::regex("/sid/[0-9]+_"), "/sid/SID_");
}

TEST(YoukuParser, FixtureFetchesThreeSegmentsAndFollowsTheirRedirects)
{
    FakeSession thread;
    ResultList list;
    // No canned replies: every fetch fails, so nothing is appended.
    EXPECT_TRUE(ParseYouku(thread, list, ReadFixture("youku_playlist.json")));
    // Three segments in the fixture mean three getFlvPath requests, each made with a null
    // RequestStyle.
    ASSERT_EQ(thread.fetched.size(), 3u);
    const std::string expected[] = {
        "http://f.youku.com/player/getFlvPath/sid/SID_00/st/flv/fileid/03000201006ABCDEFGH?K=ffe1c00d9ea2d3a1b76e0e68",
        "http://f.youku.com/player/getFlvPath/sid/SID_01/st/flv/fileid/03000201016ABCDEFGH?K=ffe1c00d9ea2d3a1b76e0e68",
        "http://f.youku.com/player/getFlvPath/sid/SID_02/st/flv/fileid/03000201026ABCDEFGH?K=ffe1c00d9ea2d3a1b76e0e68",
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(WithoutSid(thread.fetched[i].first), expected[i]);
        EXPECT_EQ(thread.fetched[i].second, nullptr) << "a plain page request";
    }
    // One sid for every segment.
    EXPECT_EQ(thread.fetched[0].first.substr(0, 60), thread.fetched[2].first.substr(0, 60));
    EXPECT_TRUE(list.empty());
}

// A session whose every fetch answers with a redirect to "/seg" + count.
class RedirectingSession : public FakeSession {
public:
    // The base call still records the fetch and may set the stop flag. The reply is then replaced
    // by a redirect whose Location is padded with spaces, which the parser must trim, and the
    // second fetch reports failure.
    bool FetchPage(const std::string& url, std::string& body, std::string& head, RequestStyle style) override
    {
        FakeSession::FetchPage(url, body, head, style);
        body.clear();
        head = "HTTP/1.1 302 Found\r\nServer: x\r\nLocation:  http://cdn/seg" + std::to_string(fetched.size()) +
               " \r\n\r\n";
        return fetched.size() != 2;
    }
};

TEST(YoukuParser, LocationsOfTheSegmentsInOrderAndAFailedFetchIsSkipped)
{
    RedirectingSession thread;
    ResultList list;
    EXPECT_TRUE(ParseYouku(thread, list, ReadFixture("youku_playlist.json")));
    // Fetch 2 fails and is skipped, so only the first and third Locations remain.
    EXPECT_EQ(list, (ResultList{"http://cdn/seg1", "http://cdn/seg3"}));
}

// Builds a one-entry reply with seed 0 and key1 equal to the mask, so K is just k2. It takes
// optional segs and the given stream types; the mp4 ids count up and the flv ids count down.
std::string YoukuReply(const std::string& segs, const std::string& types)
{
    return R"({"data":[{"seed":0,"key1":"a55aa5a5","key2":"k2",)" + segs +
           R"("streamfileids":{"mp4":"0*1*2*3*4*5*6*7*8*9*10*","flv":"10*9*8*7*6*5*4*3*2*1*0*"},"streamtypes":[)" +
           types + "]}]}";
}

TEST(YoukuParser, SegmentNumbersWithOrWithoutQuotes)
{
    struct Case {
        const char* name;
        std::string segs;
        std::vector<std::string> hh;
    };
    // Each segment number, quoted or bare, appears as two digits both after the sid and in the
    // file id after its first eight characters. With no segs, one request is made for segment 00.
    // A gap after segment 0 ends the walk after the first request.
    const Case cases[] = {
        {"quoted", R"("segs":[{"no":"0"},{"no":"1"},{"no":"2"}],)", {"00", "01", "02"}},
        {"bare", R"("segs":[{"no":0},{"no":1},{"no":2}],)", {"00", "01", "02"}},
        {"mixed", R"("segs":[{"no":"0"},{"no":1},{"no":"2"}],)", {"00", "01", "02"}},
        {"none", "", {"00"}},
        {"gap", R"("segs":[{"no":0},{"no":2}],)", {"00"}},
    };
    for (const Case& c : cases) {
        FakeSession thread;
        ResultList list;
        EXPECT_TRUE(ParseYouku(thread, list, YoukuReply(c.segs, R"("flvhd")"))) << c.name;
        ASSERT_EQ(thread.fetched.size(), c.hh.size()) << c.name;
        for (std::size_t i = 0; i < c.hh.size(); ++i)
            EXPECT_TRUE(
                std::regex_search(thread.fetched[i].first, std::regex("_" + c.hh[i] + "/st/flv/fileid/.{8}" + c.hh[i])))
                << c.name << " " << thread.fetched[i].first;
    }
}

TEST(YoukuParser, StreamTypeChoosesTheFileIds)
{
    // Seed 0 mixes the alphabet to "FjunR-605KW..." (see above).
    FakeSession flv;
    ResultList list;
    // flvhd selects the flv ids and the flv path even when mp4 is listed first, and mp4 alone
    // selects the mp4 ones.
    ASSERT_TRUE(ParseYouku(flv, list, YoukuReply("", R"("mp4","flvhd")")));
    EXPECT_TRUE(flv.fetched.at(0).first.ends_with("/st/flv/fileid/WK506-Rn00F?K=k2")) << flv.fetched.at(0).first;
    FakeSession mp4;
    ASSERT_TRUE(ParseYouku(mp4, list, YoukuReply("", R"("mp4")")));
    EXPECT_TRUE(mp4.fetched.at(0).first.ends_with("/st/mp4/fileid/FjunR-6000W?K=k2")) << mp4.fetched.at(0).first;
}

TEST(YoukuParser, FailuresBeforeAnyRequest)
{
    const std::string good = YoukuReply("", R"("flvhd")");
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    // Each broken reply must fail before any fetch, which RunParserCases checks through the empty
    // fetch record.
    std::vector<testing::ParserCase> cases = {
        {"neither flvhd nor mp4", YoukuReply("", R"("hd2","3gp")"), false, {}},
        {"no seed", replace(R"("seed":0,)", ""), false, {}},
        {"seed not a number", replace(R"("seed":0,)", R"("seed":"x",)"), false, {}},
        {"no stream file ids", replace(R"("streamfileids":{)", R"("fileids":{)"), false, {}},
        {"negative draw", replace(R"("seed":0,)", R"("seed":-1000,)"), false, {}},
        {"key1 not hex", replace(R"("key1":"a55aa5a5")", R"("key1":"zz")"), false, {}},
        {"short file id", replace("10*9*8*7*6*5*4*3*2*1*0*", "1*2*3"), false, {}},
        {"number past the alphabet", replace("10*9*8*7*6*5*4*3*2*1*0*", "10*9*8*7*6*5*4*3*2*1*68"), false, {}},
    };
    testing::RunParserCases(ParseYouku, cases);
}

TEST(YoukuParser, StopFlagEndsTheSegmentWalk)
{
    FakeSession thread;
    // Stop turns on at the second fetch, so no third request is made and ParseYouku reports
    // failure.
    thread.stopAfterFetches = 2;
    ResultList list;
    EXPECT_FALSE(ParseYouku(thread, list, ReadFixture("youku_playlist.json")));
    EXPECT_EQ(thread.fetched.size(), 2u);
}

} // namespace
} // namespace flickport
