// The parsers of the sites that answer in XML: sina, tudou and qq.
#include <gtest/gtest.h>

#include "resolvers/qq_addresses.h"
#include "resolvers/qq_site.h"
#include "resolvers/sina_site.h"
#include "resolvers/site_hosts.h"
#include "resolvers/tudou_site.h"
#include "support/fake_session.h"
#include "support/fixtures.h"
#include "support/parser_cases.h"

namespace flickport {
namespace {

using testing::FakeSession;
using testing::ReadFixture;
using testing::RunParserCases;

// Each case runs ParseSina on a fresh FakeSession. The cases show that the root must be a
// lowercase video element and the element must be named url exactly. Entities are decoded, and a
// gzip body reads like the plain one. A body with no root succeeds with an empty list, while a
// malformed one fails.
TEST(SinaParser, Cases)
{
    RunParserCases(ParseSina,
                   {
                       {"fixture: CDATA, capitals, last url wins, empty durl",
                        ReadFixture("sina_v_play.xml"),
                        true,
                        {"http://edge.v.iask.com/part1.flv?key=1&time=2", "http://edge.v.iask.com/part2.flv"}},
                       {"gzip",
                        testing::GzipText(ReadFixture("sina_v_play.xml")),
                        true,
                        {"http://edge.v.iask.com/part1.flv?key=1&time=2", "http://edge.v.iask.com/part2.flv"}},
                       {"root Video with a capital", "<Video><durl><url>http://a/1</url></durl></Video>", false, {}},
                       {"no root element", "", true, {}},
                       {"broken", "<video><durl>", false, {}},
                       {"url named URL is not read", "<video><durl><URL>http://a/1</URL></durl></video>", true, {}},
                       {"entities decoded",
                        "<video><durl><url>http://a/1?x=1&amp;y=2</url></durl></video>",
                        true,
                        {"http://a/1?x=1&y=2"}},
                   });
}

// The cases show that groups named a to h, in either case, are read for their f files, and only
// then the direct f child. An i group is skipped, and a capital F inside a group is not a file. A
// direct f with no text is walked as a group, and a root in capitals fails.
TEST(TudouParser, Cases)
{
    RunParserCases(
        ParseTudou,
        {
            {"fixture: group first, then the direct file, then stop",
             ReadFixture("tudou_cdn.xml"),
             true,
             {"http://f.tudou.com/a/group.flv", "http://f.tudou.com/direct.flv"}},
            {"groups a to h only",
             "<v><b><f>http://t/b</f></b><i><f>http://t/i</f></i><H><f>http://t/h</f></H></v>",
             true,
             {"http://t/b", "http://t/h"}},
            {"group without a file", "<v><c><g>x</g></c><d><f>http://t/d</f></d></v>", true, {"http://t/d"}},
            {"group child F in capitals is not a file", "<v><a><F>http://t/a</F></a></v>", true, {}},
            {"empty direct f is read as a group", "<v><f><f>http://t/inner</f></f></v>", true, {"http://t/inner"}},
            {"root V", "<V><f>http://t/1</f></V>", false, {}},
            {"no root element", "<?xml version=\"1.0\"?>", true, {}},
            {"broken", "<v><a>", false, {}},
        });
}

// Adapts ParseQq, which also takes the video id, to the three-argument shape that RunParserCases
// calls.
bool QqWithVid(ResolverSession& thread, ResultList& list, const std::string& body)
{
    return ParseQq(thread, list, body, "vid42");
}

TEST(QqParser, Cases)
{
    // The plain address expected when the reply names no media server: the vid's path hash, then
    // vid42.flv.
    const std::string plain = "http://vhot.qqvideo.tc.qq.com/" + QqPathHash("vid42") + "/vid42.flv";
    // Only the low 16 bits pick the folders, high byte then low byte: 0x1234 would give /18/52/.
    const std::uint32_t h16 = QqHash33("x9Yzq") & 0xFFFF;
    // When s is not o, or there is no root, the result falls back to the plain address. When s is
    // o, a vt that is missing or not a number makes the parse fail.
    RunParserCases(QqWithVid,
                   {
                       {"fixture: media server, the later vt wins",
                        ReadFixture("qq_vstatus.xml"),
                        true,
                        {"http://vs13.qqvideo.tc.qq.com/flv/" + std::to_string(h16 / 256) + "/" +
                         std::to_string(h16 % 256) + "/x9Yzq.flv"}},
                       {"not on a media server", "<root><s>f</s><lnk>x</lnk><vt>1</vt></root>", true, {plain}},
                       {"no root element", "", true, {plain}},
                       {"vt not a number", "<root><s>o</s><lnk>x</lnk><vt>one</vt></root>", false, {}},
                       {"vt missing", "<root><s>o</s><lnk>x</lnk></root>", false, {}},
                       {"broken", "<root><s>o</s>", false, {}},
                   });
}

TEST(QqAddresses, PathHash)
{
    // The path hash is the 33-hash of the bytes, written as decimal text: "" gives 0, "a" gives
    // 97, and "ab" gives 97*33+98 = 3299.
    EXPECT_EQ(QqPathHash(""), "0");
    EXPECT_EQ(QqPathHash("a"), "97");
    EXPECT_EQ(QqPathHash("ab"), std::to_string(97 * 33 + 98));
    // 33-hash of "zzzzzz" exceeds 100000000 and is reduced.
    std::uint32_t h = 0;
    // The expected value is built with the same uint32_t wrap, since the 33-hash of six z's passes
    // 2^32 before the reduction by 100000000.
    for (int i = 0; i < 6; ++i)
        h = h * 33 + 'z';
    EXPECT_EQ(QqPathHash("zzzzzz"), std::to_string(h % 100000000));
    // Bytes count as unsigned.
    EXPECT_EQ(QqPathHash("\xff"), "255");
}

TEST(QqAddresses, VideoUrlForms)
{
    const SiteHosts& hosts = DefaultSiteHosts();
    const std::uint32_t h16 = QqHash33("lnk7") & 0xFFFF;
    const std::string folders = "/flv/" + std::to_string(h16 / 256) + "/" + std::to_string(h16 % 256) + "/lnk7.flv";
    struct Case {
        int type;
        std::string address;
    };
    // The server type picks the form. Types 1, 14 and 100 use the folder path, with 14 served from
    // vs13. Types 3 and 300 use a double slash and the path hash, and 21 uses the video path.
    // Types 7 and -1 give the bare folder path with no host.
    const Case cases[] = {
        {1, "http://vs1.qqvideo.tc.qq.com" + folders},
        {14, "http://vs13.qqvideo.tc.qq.com" + folders},
        {100, "http://vs100.qqvideo.tc.qq.com" + folders},
        {3, "http://vs3.qqvideo.tc.qq.com//" + QqPathHash("lnk7") + "/lnk7.flv"},
        {300, "http://vs300.qqvideo.tc.qq.com//" + QqPathHash("lnk7") + "/lnk7.flv"},
        {21, "http://vs21.qqvideo.tc.qq.com/video/lnk7.flv"},
        {7, folders},
        {-1, folders},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QqVideoUrl(hosts, "lnk7", c.type), c.address) << c.type;
    // QqVideoPath gives the video/<name>.flv tail that the type 21 address uses.
    EXPECT_EQ(QqVideoPath("abc"), "video/abc.flv");
}

} // namespace
} // namespace flickport
