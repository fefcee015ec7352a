#include "core/hex_xor_decode.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace flickport {
namespace {

struct DecodeCase {
    const char* text;
    std::string expected;
};

void PrintTo(const DecodeCase& c, std::ostream* os)
{
    *os << c.text;
}

class HexXorDecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(HexXorDecodeTest, Decodes)
{
    EXPECT_EQ(HexXorDecode(GetParam().text), GetParam().expected) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Table, HexXorDecodeTest,
                         testing::Values(DecodeCase{"00616263", "abc"}, // key 00 leaves the bytes as they are
                                         DecodeCase{"0061626", "ab"},   // an odd last digit is ignored
                                         DecodeCase{"20414243", "abc"}, // XOR 0x20 flips letter case
                                         DecodeCase{"2041424", "ab"},
                                         DecodeCase{"ff9E9D9c", "abc"}, // either letter case
                                         DecodeCase{"00", ""},
                                         DecodeCase{"006162zz63", "ab"}, // stops at a pair that is not hexadecimal
                                         DecodeCase{"0003", std::string(1, '\x03')}));

TEST(HexXorDecodeErrors, KeyDigitsMustBeHexadecimal)
{
    EXPECT_THROW(HexXorDecode("zz6162"), std::invalid_argument);
    EXPECT_THROW(HexXorDecode("6"), std::invalid_argument);
    EXPECT_THROW(HexXorDecode(""), std::invalid_argument);
}

} // namespace
} // namespace flickport
