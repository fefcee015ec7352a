/*
 * Checks the gzip helpers against bodies packed by the GzipText fixture. IsGzip must accept a full
 * header and reject a short header, one with a reserved flag set, or one with another method.
 * UnpackBody unpacks gzip and passes other text through unchanged. Gunzip returns nullopt for
 * truncated or corrupted streams and for output past kMaxReplyBody.
 */
#include "resolvers/gzip_body.h"

#include <gtest/gtest.h>

#include "resolvers/reply_limits.h"
#include "support/fixtures.h"

namespace flickport {
namespace {

using testing::GzipText;

TEST(GzipBody, RecognisesTheGzipHeader)
{
    const std::string packed = GzipText("hello");
    EXPECT_TRUE(IsGzip(packed));
    // Nine bytes is one short of the ten-byte fixed gzip header, so the prefix is rejected.
    EXPECT_FALSE(IsGzip(packed.substr(0, 9)));
    std::string reserved = packed;
    // Byte 3 is the flag byte, and 0x20 is a reserved flag bit, so setting it must make IsGzip
    // refuse the header.
    reserved[3] = static_cast<char>(reserved[3] | 0x20);
    EXPECT_FALSE(IsGzip(reserved));
    std::string stored = packed;
    // Byte 2 is the compression method; 7 is not deflate's 8.
    stored[2] = 7;
    EXPECT_FALSE(IsGzip(stored));
    EXPECT_FALSE(IsGzip("plain text, long enough"));
}

TEST(GzipBody, UnpacksOnlyGzipBodies)
{
    EXPECT_EQ(UnpackBody(GzipText("{\"data\":1}")), "{\"data\":1}");
    EXPECT_EQ(UnpackBody("{\"data\":1}"), "{\"data\":1}");
}

TEST(GzipBody, BrokenOrTruncatedStreamsFail)
{
    const std::string packed = GzipText(std::string(5000, 'x') + "tail");
    EXPECT_EQ(Gunzip(packed.substr(0, packed.size() / 2)), std::nullopt);
    std::string corrupt = packed;
    // Byte 12 lies past the ten-byte fixed header, so flipping it breaks the packed data rather
    // than the header.
    corrupt[12] = static_cast<char>(corrupt[12] ^ 0xFF);
    EXPECT_EQ(UnpackBody(corrupt), std::nullopt);
}

TEST(GzipBody, ABombBeyondTheCapFails)
{
    // One byte over the cap; a run of zeros packs small, so the limit can only hold if it is
    // checked on the unpacked output.
    const std::string packed = GzipText(std::string(kMaxReplyBody + 1, '\0'));
    EXPECT_EQ(Gunzip(packed), std::nullopt);
    EXPECT_EQ(Gunzip(GzipText(std::string(1000, 'a')))->size(), 1000u);
}

} // namespace
} // namespace flickport
