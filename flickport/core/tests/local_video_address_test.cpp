/*
 * Checks the local video address format and its parser. LocalVideoAddress joins a port, an item id
 * and a page suffix into a loopback address, and MakeItemId writes the tick's decimal digits
 * followed by the text. ParseLocalVideoUri takes the id and the tail back out, as the round trip
 * shows.
 */
#include "core/local_video_address.h"

#include <gtest/gtest.h>

namespace flickport {
namespace {

TEST(LocalVideoAddressTest, JoinsPortIdAndPageSuffix)
{
    EXPECT_EQ(LocalVideoAddress("3128", "55123", "&morvastart=3"),
              "http://127.0.0.1:3128/morvaflvid=55123&morvastart=3");
    EXPECT_EQ(LocalVideoAddress("8000", "1", ""), "http://127.0.0.1:8000/morvaflvid=1");
}

TEST(LocalVideoAddressTest, ItemIdIsTickThenTextWithoutSeparator)
{
    // Tick 4294967295 then "4096" gives "42949672954096"; an empty text leaves only the tick, "0".
    EXPECT_EQ(MakeItemId("4096", 4294967295u), "42949672954096");
    EXPECT_EQ(MakeItemId("", 0), "0");
}

TEST(LocalVideoAddressTest, ItemAddressIsCutTo32Bits)
{
    const auto* p = reinterpret_cast<const void*>(std::uintptr_t(0x1234567890ull) & UINTPTR_MAX);
    // The expected text is the pointer's value cut to 32 bits and written in decimal.
    EXPECT_EQ(ItemAddressText(p), std::to_string(std::uint32_t(std::uintptr_t(p))));
}

TEST(LocalVideoAddressTest, ParsesIdAndTailBackFromARequestUri)
{
    const auto both = ParseLocalVideoUri("http://127.0.0.1:3128/morvaflvid=99&morvastart=5&x=1");
    ASSERT_TRUE(both);
    EXPECT_EQ(both->id, "99");
    // The tail keeps its leading '&' and everything after the id.
    EXPECT_EQ(both->tail, "&morvastart=5&x=1");
    const auto bare = ParseLocalVideoUri("/morvaflvid=42");
    ASSERT_TRUE(bare);
    EXPECT_EQ(bare->id, "42");
    EXPECT_EQ(bare->tail, "");
    // Without the id marker nothing is parsed.
    EXPECT_FALSE(ParseLocalVideoUri("/video.flv"));
}

TEST(LocalVideoAddressTest, RoundTrips)
{
    const auto parsed = ParseLocalVideoUri(LocalVideoAddress("3128", MakeItemId("77", 5), "&morvaprobserver=1"));
    ASSERT_TRUE(parsed);
    // MakeItemId("77", 5) gives "577", and the parser returns it whole.
    EXPECT_EQ(parsed->id, "577");
    EXPECT_EQ(parsed->tail, "&morvaprobserver=1");
}

} // namespace
} // namespace flickport
