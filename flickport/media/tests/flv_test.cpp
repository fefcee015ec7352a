/*
 * Checks the stand-by video builders byte by byte and through an FLV reader. It covers the
 * Sorenson frames against known bytes, the stored video's tags, metadata and timestamps, and the
 * generated video's head layout, sizes and unit timestamps. It also tests duration clamping, the
 * 1-based double reader and the byte store. Where ffprobe is installed, it checks that a real
 * reader accepts both videos.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>

#include "media/compressed_stored.h"
#include "media/flv_format.h"
#include "media/placeholder_flv.h"
#include "media/sorenson_frame.h"
#include "media/synthetic_flv.h"
#include "support/flv_reader.h"
#include "testing/scratch_folder.h"
#include "testing/test_tools.h"

namespace flickport {
namespace {

using flvtest::AmfValue;
using flvtest::ReadFlv;

// Upper-case hex pairs separated by single spaces, so expected bytes can be written as readable
// strings.
std::string Hex(std::string_view bytes)
{
    static const char* digits = "0123456789ABCDEF";
    std::string out;
    for (const unsigned char b : bytes) {
        if (!out.empty())
            out += ' ';
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The generated body without the HTTP head, assembled in the same order SendSyntheticFlv sends it.
std::string SyntheticBody(std::int64_t d)
{
    std::string body = SyntheticFlvHead(d);
    for (std::int64_t f = 0; f < d; ++f)
        body += SyntheticFlvUnit(f);
    return body;
}

TEST(SorensonFrame, StandbyFramesHaveTheirKnownBytes)
{
    EXPECT_EQ(Hex(SorensonKeyFrame(0)), "12 00 00 84 00 04 03 1F A6 1E 1E 1E 1E FE FE");
    EXPECT_EQ(Hex(SorensonSkipFrame(2)), "22 00 00 84 08 04 03 3F A0");
    // Each spare byte adds 9 bits to the 59 header and skip bits, so with the tag byte 0 spare
    // gives 9 bytes, 1 gives 10 (68 bits), 6 gives 16 (113 bits) and 7 gives 17.
    for (int spare = 0; spare <= 7; ++spare) {
        const auto size = SorensonSkipFrame(2, spare).size();
        EXPECT_GE(size, 9u);
        EXPECT_LE(size, 17u);
    }
    EXPECT_EQ(SorensonSkipFrame(2, 1).size(), 10u);
    EXPECT_EQ(SorensonSkipFrame(2, 6).size(), 16u);
}

TEST(PlaceholderFlv, IsTheDescribedFile)
{
    const std::string& flv = PlaceholderFlv();
    ASSERT_EQ(flv.size(), kPlaceholderFlvSize);
    const auto file = ReadFlv(flv);
    EXPECT_EQ(file.version, 1);
    EXPECT_EQ(file.flags, 4);
    EXPECT_FALSE(file.endsWithTagSize);
    ASSERT_EQ(file.tags.size(), 167u);
    EXPECT_EQ(file.tags[0].type, 18);
    // 244 = 13 for the onMetaData string, 5 for the array start, 223 for the eleven entries and 3
    // for the end marker.
    EXPECT_EQ(file.tags[0].data.size(), 244u);
    const std::vector<std::pair<std::string, AmfValue>> meta = {
        {"duration", 11.102},
        {"width", 8.0},
        {"height", 6.0},
        {"videodatarate", 0.0},
        {"framerate", 15.0},
        {"videocodecid", 2.0},
        {"audiosamplerate", 22050.0},
        {"audiosamplesize", 16.0},
        {"stereo", false},
        {"audiocodecid", 2.0},
        {"filesize", 55577.0},
    };
    EXPECT_EQ(file.metadata, meta);
    int keys = 0;
    for (int i = 0; i < kPlaceholderFrames; ++i) {
        const auto& tag = file.tags[static_cast<std::size_t>(i) + 1];
        EXPECT_EQ(tag.type, 9);
        // Frame i is stamped at i * 1000 / 15 ms rounded to nearest, e.g. frame 1 at 67.
        EXPECT_EQ(tag.timestamp, static_cast<std::uint32_t>(std::lround(i * 1000.0 / 15))) << i;
        const auto kind = static_cast<unsigned char>(tag.data[0]);
        // Low nibble is the codec id; high nibble is 1 for key frames and 2 for inter frames.
        EXPECT_EQ(kind & 15, 2);
        if (kind >> 4 == 1) {
            ++keys;
            EXPECT_EQ(tag.data.size(), 15u);
        } else {
            EXPECT_EQ(kind >> 4, 2);
            EXPECT_GE(tag.data.size(), 9u);
            EXPECT_LE(tag.data.size(), 16u);
        }
    }
    // Every 12th of frames 0 to 165 is a key frame: 0, 12, ..., 156, fourteen in all.
    EXPECT_EQ(keys, 14);
    // Last frame 165 is at 165 * 1000 / 15 = 11000 ms.
    EXPECT_EQ(file.tags.back().timestamp, 11000u);
    EXPECT_EQ(&PlaceholderFlv(), &flv); // built once
}

TEST(SyntheticFlv, ZeroSecondsIsTheBareHead)
{
    const std::string head = SyntheticFlvHead(0);
    ASSERT_EQ(head.size(), kSyntheticHeadSize);
    EXPECT_EQ(SyntheticFlvSize(0), 187u);
    const auto file = ReadFlv(head);
    EXPECT_EQ(file.flags, 1);
    // The head ends with the previous-tag size of its script tag.
    EXPECT_TRUE(file.endsWithTagSize);
    ASSERT_EQ(file.metadata.size(), 7u);
    EXPECT_EQ(file.metadata[0], (std::pair<std::string, AmfValue>{"duration", 0.0}));
    EXPECT_EQ(file.metadata[4], (std::pair<std::string, AmfValue>{"framerate", 2.0}));
    EXPECT_EQ(file.metadata[6], (std::pair<std::string, AmfValue>{"filesize", 187.0}));
    // Offsets of the head table.
    EXPECT_EQ(Hex(head.substr(13, 4)), "12 00 00 9F");
    EXPECT_EQ(head.substr(27, 10), "onMetaData");
    EXPECT_EQ(Hex(head.substr(37, 5)), "08 00 00 00 07");
    // The duration name sits at 44, putting its marker at 52 and number at 53; the filesize name
    // at 163 puts its number at 172.
    EXPECT_EQ(head.substr(44, 8), "duration");
    EXPECT_EQ(head.substr(163, 8), "filesize");
    EXPECT_EQ(Hex(head.substr(180, 7)), "00 00 09 00 00 00 AA");
}

TEST(SyntheticFlv, NinetySecondsMakeFiveThousandFortySevenBytes)
{
    const std::string body = SyntheticBody(90);
    ASSERT_EQ(body.size(), 5047u);
    EXPECT_EQ(SyntheticFlvSize(90), 5047u);
    const auto file = ReadFlv(body);
    ASSERT_EQ(file.tags.size(), 181u);
    for (std::size_t f = 0; f < 90; ++f) {
        EXPECT_EQ(file.tags[1 + 2 * f].timestamp, f * 1000);
        EXPECT_EQ(file.tags[2 + 2 * f].timestamp, f * 1000 + 500);
        EXPECT_EQ(Hex(file.tags[1 + 2 * f].data), Hex(SorensonKeyFrame(0)));
        EXPECT_EQ(Hex(file.tags[2 + 2 * f].data), Hex(SorensonSkipFrame(2)));
    }
    // A 1-based position past the 8-letter name and the marker: found index + 1 + 8 + 1.
    const auto at = [&](std::string_view name) { return body.find(name) + 1 + 9; };
    // The first 512 bytes hold the whole 187-byte head, so both patched numbers are within reach.
    EXPECT_EQ(ReadAmfDouble(at("duration"), body.substr(0, 512)), 90.0);
    EXPECT_EQ(ReadAmfDouble(at("filesize"), body.substr(0, 512)), 5047.0);
}

TEST(SyntheticFlv, UnitTimestampsKeepTheirLow24Bits)
{
    const std::string last = SyntheticFlvUnit(kMaxSyntheticSeconds - 1);
    EXPECT_EQ(Hex(last.substr(4, 4)), "FF FB 40 00");  // 16776000
    EXPECT_EQ(Hex(last.substr(34, 4)), "FF FD 34 00"); // 16776500
    const std::string beyond = SyntheticFlvUnit(kMaxSyntheticSeconds);
    // Second 16777 is never sent; its inter time wraps, but the unit keeps its 54 bytes.
    EXPECT_EQ(Hex(beyond.substr(34, 4)), "00 01 1C 00"); // 16777500 cut to 24 bits
    EXPECT_EQ(beyond.size(), kSyntheticUnitSize);
}

TEST(SyntheticFlv, DurationsOutsideTheFlvRangeCountAsZero)
{
    const struct {
        double in;
        std::int64_t out;
    } cases[] = {
        {90.7, 90},
        {0, 0},
        {16777, 16777},
        {16777.5, 0},
        {-1, 0},
        {1e300, 0},
        {std::numeric_limits<double>::infinity(), 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    // The range check comes before truncation, so 16777.5 is rejected even though it would
    // truncate to 16777.
    for (const auto& c : cases)
        EXPECT_EQ(DurationSeconds(c.in), c.out) << c.in;
}

TEST(ReadAmfDouble, ReadsBigEndianAtAOneBasedPosition)
{
    // Two leading bytes put the marker at index 2 and the 8 number bytes at indices 3 to 10, which
    // position 4 names.
    std::string bytes = "xx";
    AppendAmfNumber(bytes, 11.102);
    EXPECT_EQ(ReadAmfDouble(4, bytes), 11.102);
    EXPECT_EQ(ReadAmfDouble(5, bytes), 0); // would run past the end
    EXPECT_EQ(ReadAmfDouble(0, bytes), 0);
}

TEST(TpyxCompressedStored, HoldsBytesAsTheyAre)
{
    const auto store = MakeStandbyVideoStore();
    EXPECT_EQ(store.Data(), PlaceholderFlv());
    EXPECT_EQ(store.WriteCompressedData(), PlaceholderFlv());

    TpyxCompressedStored other;
    EXPECT_EQ(other.WriteCompressedData(), "");
    other.SetCompressedFileName("/no/such/file.flv");
    EXPECT_EQ(other.Data(), ""); // the name alone loads nothing
    EXPECT_FALSE(other.LoadFromFileData("/no/such/file.flv"));
    const auto path = fakes::ScratchFolder("stored") / "stored-test.bin";
    // The embedded NUL checks that the whole file is read as binary, not cut at the first zero
    // byte.
    std::ofstream(path, std::ios::binary) << std::string("a\0b", 3);
    EXPECT_TRUE(other.LoadFromFileData(path));
    EXPECT_EQ(other.Data(), std::string("a\0b", 3));
    std::filesystem::remove(path);
}

// A real FLV reader, where the machine has one.
std::string Probe(const std::string& bytes, const std::string& name)
{
    // The bytes go through a scratch file because ffprobe reads a path; stderr is merged so any
    // error text lands in the compared output.
    const auto path = fakes::ScratchFolder("probe") / name;
    std::ofstream(path, std::ios::binary) << bytes;
    const std::string command = "ffprobe -v error -show_entries format=duration:stream=codec_name,width,height "
                                "-of compact '" +
                                path.string() + "' 2>&1";
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[512];
        while (std::fgets(buf, sizeof buf, p))
            out += buf;
        pclose(p);
    }
    std::filesystem::remove(path);
    return out;
}

TEST(StandbyVideos, ARealFlvReaderAcceptsThem)
{
    if (!fakes::FindTestTool("ffprobe"))
        GTEST_SKIP() << "ffprobe is not installed";
    EXPECT_EQ(Probe(PlaceholderFlv(), "flickport-placeholder.flv"),
              "stream|codec_name=flv1|width=8|height=6\nformat|duration=11.102000\n");
    EXPECT_EQ(Probe(SyntheticBody(90), "flickport-synthetic.flv"),
              "stream|codec_name=flv1|width=8|height=6\nformat|duration=90.000000\n");
}

} // namespace
} // namespace flickport
