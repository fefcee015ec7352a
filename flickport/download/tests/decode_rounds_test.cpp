/*
 * Checks the lenient Base64 decoder and the rounds built on it against fixed cases: skipped
 * characters and short tails, rotation only before the final pass, refusals that leave the partial
 * result, and negative or zero passes.
 */
#include <gtest/gtest.h>

#include "download/decode_rounds.h"

namespace flickport {
namespace {

struct Base64Case {
    const char* text;
    const char* decoded;
};

TEST(DecodeBase64Lenient, SkipsForeignCharactersAndDecodesShortTails)
{
    const Base64Case cases[] = {
        {"aGVsbG8=", "hello"},
        {"aGVs\r\nbG8", "hello"},
        {"a G-V*s", "hel"},
        {"aGk", "hi"},
        {"aA", "h"},
        {"aGVsb", "hel"},
        {"", ""},
        {"====", ""},
        {"+/+/", "\xfb\xff\xbf"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeBase64Lenient(c.text), c.decoded) << c.text;
}

TEST(DecodeRounds, OnePassWithoutRotationIsPlainBase64)
{
    std::string out;
    EXPECT_TRUE(DecodeRounds("cGFyYW09MQ==", 1, 0, out));
    EXPECT_EQ(out, "param=1");
}

TEST(DecodeRounds, RotatesRightBeforeTheLastPassOnly)
{
    // "cGFy" rotated left by 1 is "GFyc"; two passes: "WTJGeQ==" -> "cGFy" -> "par".
    std::string out;
    EXPECT_TRUE(DecodeRounds("GFyc", 1, 1, out));
    EXPECT_EQ(out, "par");
    // The first pass gives "GFyc". That is rotated right by 1 to "cGFy" before the second pass
    // turns it into "par".
    EXPECT_TRUE(DecodeRounds("R0Z5Yw==", 2, 1, out)); // "GFyc" encoded once more
    EXPECT_EQ(out, "par");
}

TEST(DecodeRounds, RefusesWhatCannotBeRotated)
{
    std::string out;
    EXPECT_FALSE(DecodeRounds("abc", 1, 3, out));
    EXPECT_EQ(out, "abc"); // too short: unchanged
    EXPECT_FALSE(DecodeRounds("abc", 1, -1, out));
    EXPECT_EQ(out, "abc");
    // The first pass leaves the four-character "GFyc". Rotation 4 is not smaller than that, so the
    // call stops with it.
    EXPECT_FALSE(DecodeRounds("R0Z5Yw==", 2, 4, out));
    EXPECT_EQ(out, "GFyc"); // the text after the first pass
    // Rotation 0 is not smaller than an empty text either.
    EXPECT_FALSE(DecodeRounds("", 1, 0, out));
    EXPECT_EQ(out, "");
}

TEST(DecodeRounds, NegativeOrZeroPasses)
{
    std::string out = "old";
    EXPECT_FALSE(DecodeRounds("aGk=", -1, 0, out));
    EXPECT_EQ(out, "");
    // Zero passes never reach the rotation check, so even 99 is accepted.
    EXPECT_TRUE(DecodeRounds("aGk=", 0, 99, out));
    EXPECT_EQ(out, "aGk=");
}

} // namespace
} // namespace flickport
