/*
 * Checks ParseDecimal32 on signs, blanks, the 32-bit limit and trailing bytes, ParseHex32 on
 * length, sign and digits, and TrimText on control bytes.
 */
#include "base/text_numbers.h"

#include <gtest/gtest.h>

namespace flickport {
namespace {

TEST(TextNumbers, AsTheSitesOldClientsReadThem)
{
    struct Case {
        const char* text;
        std::optional<std::int32_t> value;
    };
    // 2147483648 is one past the signed maximum. A trailing blank is refused even though leading
    // blanks are allowed.
    const Case cases[] = {{"42", 42},
                          {" -7", -7},
                          {"+5", 5},
                          {"2147483647", 2147483647},
                          {"2147483648", std::nullopt},
                          {"", std::nullopt},
                          {"12a", std::nullopt},
                          {"1 ", std::nullopt}};
    for (const Case& c : cases)
        EXPECT_EQ(ParseDecimal32(c.text), c.value) << c.text;
    EXPECT_EQ(ParseHex32("ffffffff"), 0xFFFFFFFFu);
    EXPECT_EQ(ParseHex32("1A"), 0x1Au);
    // Nine digits fail the length check, "-1" fails because unsigned parsing takes no sign, and
    // "g" is no digit.
    EXPECT_EQ(ParseHex32("123456789"), std::nullopt);
    EXPECT_EQ(ParseHex32("-1"), std::nullopt);
    EXPECT_EQ(ParseHex32("g"), std::nullopt);
}

TEST(TextNumbers, TrimRemovesControlBytesToo)
{
    // \x01 is at or below the space, so it is trimmed like the others.
    EXPECT_EQ(TrimText(" \t\r a b\n\x01"), "a b");
    EXPECT_EQ(TrimText("\r\n"), "");
}

} // namespace
} // namespace flickport
