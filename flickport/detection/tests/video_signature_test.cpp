/*
 * Tests the signature helpers: probe sizes by proxy, length and coding, the verdict on probed
 * bytes, the position of the duration value in FLV metadata, and the stand-by timer interval.
 */
#include "detection/video_signature.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>

namespace flickport {
namespace {

using namespace std::string_literals;

struct ProbeSizeCase {
    DetectingProxy proxy;
    std::int64_t length;
    bool chunked;
    std::optional<std::size_t> probe;
};

TEST(SignatureProbeSize, FollowsProxyLengthAndCoding)
{
    // Main proxy: no probe for unknown, zero or under-100 lengths, or for chunked bodies; 3 bytes
    // up to 512, then 512. PAC proxy: 3 bytes for an unknown length or any length over 3; no probe
    // for chunked bodies or for lengths of 3 and under.
    const ProbeSizeCase cases[] = {
        {DetectingProxy::Main, -1, false, std::nullopt},
        {DetectingProxy::Main, 0, false, std::nullopt},
        {DetectingProxy::Main, 99, false, std::nullopt},
        {DetectingProxy::Main, 100, false, 3},
        {DetectingProxy::Main, 512, false, 3},
        {DetectingProxy::Main, 513, false, 512},
        {DetectingProxy::Main, 5000000, false, 512},
        {DetectingProxy::Main, 5000000, true, std::nullopt},
        // The PAC proxy accepts an unknown length and reads 3 bytes only.
        {DetectingProxy::Pac, -1, false, 3},
        {DetectingProxy::Pac, -1, true, std::nullopt},
        {DetectingProxy::Pac, 0, false, std::nullopt},
        {DetectingProxy::Pac, 3, false, std::nullopt},
        {DetectingProxy::Pac, 4, false, 3},
        {DetectingProxy::Pac, 513, false, 3},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SignatureProbeSize(c.proxy, c.length, c.chunked), c.probe)
            << (c.proxy == DetectingProxy::Main ? "main " : "pac ") << c.length << (c.chunked ? " chunked" : "");
    }
}

TEST(JudgeProbe, SignaturesAndFailedReceive)
{
    // "FLV" and three zero bytes, with or without more bytes after them, are judged video.
    // Lowercase "flv" and other starts are not, while a failed receive (nullopt) counts as video.
    EXPECT_EQ(JudgeProbe("FLV"s), ProbeVerdict::Video);
    EXPECT_EQ(JudgeProbe("FLV\x01\x05"s + std::string(507, 'x')), ProbeVerdict::Video);
    EXPECT_EQ(JudgeProbe("\0\0\0"s), ProbeVerdict::Video);
    EXPECT_EQ(JudgeProbe("\0\0\0\x18"
                         "ftypmp42"s),
              ProbeVerdict::Video);
    EXPECT_EQ(JudgeProbe("<ht"s), ProbeVerdict::NotVideo);
    EXPECT_EQ(JudgeProbe("flv"s), ProbeVerdict::NotVideo);
    EXPECT_EQ(JudgeProbe("\0\0\x01"s), ProbeVerdict::NotVideo);
    EXPECT_EQ(JudgeProbe(std::nullopt), ProbeVerdict::Video);
}

std::string BigEndian(double value)
{
    // Writes the double's bits with the most significant byte first, the byte order the metadata
    // below uses for its value.
    auto bits = std::bit_cast<std::uint64_t>(value);
    std::string out(8, '\0');
    for (int i = 7; i >= 0; --i, bits >>= 8)
        out[i] = static_cast<char>(bits & 0xff);
    return out;
}

TEST(DurationValuePosition, PointsPastNameAndMarker)
{
    const std::string meta =
        "FLV\x01\x05\0\0\0\x09\0\0\0\0\x12"s + "\x08\0\x08"s + "duration" + "\0"s + BigEndian(90.5);
    const auto position = DurationValuePosition(meta);
    ASSERT_TRUE(position);
    EXPECT_EQ(meta.substr(*position - 1, 8), BigEndian(90.5));
}

TEST(DurationValuePosition, MissingOrCutOff)
{
    EXPECT_FALSE(DurationValuePosition("FLV no such name"));
    // The value would run past the probe: 7 bytes after the marker.
    EXPECT_FALSE(DurationValuePosition("FLVduration" + "\0"s + "1234567"));
    // Eight bytes after the marker are just enough for the value to fit.
    EXPECT_TRUE(DurationValuePosition("FLVduration" + "\0"s + "12345678"));
}

TEST(StandbyTimerInterval, DurationModeFollowsDuration)
{
    // With duration mode off the interval is 60000 whatever the duration. With it on, it is the
    // seconds times 1000 plus 30000: 90 gives 120000.
    EXPECT_EQ(StandbyTimerInterval(false, 90), 60000u);
    EXPECT_EQ(StandbyTimerInterval(true, 90), 120000u);
    // A zero duration leaves only the 30000 ms.
    EXPECT_EQ(StandbyTimerInterval(true, 0), 30000u);
    // 32-bit arithmetic, as the timer takes its interval.
    EXPECT_EQ(StandbyTimerInterval(true, 4294968), static_cast<std::uint32_t>(4294968000ull + 30000ull));
}

} // namespace
} // namespace flickport
