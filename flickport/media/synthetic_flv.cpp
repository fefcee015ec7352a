/*
 * Builds the generated stand-by video from two templates that are each made once: a head with
 * metadata and a two-tag unit. Each call copies a template and patches it in place. The head gets
 * the real duration and total length, and the unit gets its second's timestamps. The fixed byte
 * offsets below hold only while the templates keep their layout.
 */
#include "media/synthetic_flv.h"

#include <cmath>

#include "media/flv_format.h"
#include "media/sorenson_frame.h"

namespace flickport {
namespace {

constexpr std::uint8_t kVideoOnly = 1;
constexpr std::uint32_t kInterFrameOffsetMs = 500;
// Offsets of the two timestamps inside a unit.
constexpr std::size_t kKeyTimestamp = 4;
// The key tag is 11 header bytes plus a 15-byte frame, then a 4-byte previous-tag size, so the
// inter tag starts at 30 and its timestamp at 34; with its 9-byte frame and size the unit totals
// 54.
constexpr std::size_t kInterTimestamp = 34;
constexpr std::uint8_t kInterTemporalReference = 2;

// The stored head template: 90 seconds, 403 bytes.
std::string HeadTemplate()
{
    std::string data;
    AppendAmfString(data, "onMetaData");
    AppendAmfEcmaArrayStart(data, 7);
    const auto number = [&](const char* name, double v) {
        AppendAmfName(data, name);
        AppendAmfNumber(data, v);
    };
    number("duration", 90);
    number("width", kStandbyWidth);
    number("height", kStandbyHeight);
    number("videodatarate", 0);
    number("framerate", 2);
    number("videocodecid", kFlvCodecSorenson);
    number("filesize", 403);
    AppendAmfObjectEnd(data);
    std::string head = FlvFileHeader(kVideoOnly);
    const std::string tag = FlvTag(kFlvTagScript, 0, data);
    head += tag;
    AppendPreviousTagSize(head, tag);
    return head;
}

// The stored unit template: timestamps 0 and 60000.
std::string UnitTemplate()
{
    std::string unit;
    const std::string key = FlvTag(kFlvTagVideo, 0, SorensonKeyFrame(0));
    unit += key;
    AppendPreviousTagSize(unit, key);
    const std::string inter = FlvTag(kFlvTagVideo, 60000, SorensonSkipFrame(kInterTemporalReference));
    unit += inter;
    AppendPreviousTagSize(unit, inter);
    return unit;
}

// Writes the number after the named metadata entry (name, marker, value).
void PutNumberAfterName(std::string& head, std::string_view name, double value)
{
    const auto p = head.find(name);
    // Skips the name and the number marker byte; a name not found leaves the head unchanged.
    if (p != std::string::npos)
        PutDouble(head, p + name.size() + 1, value);
}

} // namespace

std::int64_t DurationSeconds(double duration)
{
    if (!std::isfinite(duration) || duration < 0 || duration > static_cast<double>(kMaxSyntheticSeconds))
        return 0;
    // Truncates toward zero, e.g. 90.7 gives 90.
    return static_cast<std::int64_t>(duration);
}

std::uint64_t SyntheticFlvSize(std::int64_t seconds)
{
    // e.g. 90 seconds: 90 * 54 + 187 = 5047.
    return static_cast<std::uint64_t>(seconds) * kSyntheticUnitSize + kSyntheticHeadSize;
}

std::string SyntheticFlvHead(std::int64_t seconds)
{
    static const std::string& stored = *new std::string(HeadTemplate()); // outlives workers at exit
    std::string head = stored;
    PutNumberAfterName(head, "duration", static_cast<double>(seconds));
    PutNumberAfterName(head, "filesize", static_cast<double>(SyntheticFlvSize(seconds)));
    return head;
}

std::string SyntheticFlvUnit(std::int64_t second)
{
    static const std::string& stored = *new std::string(UnitTemplate()); // outlives workers at exit
    std::string unit = stored;
    const auto ms = static_cast<std::uint64_t>(second) * 1000;
    PutBigEndian(unit, kKeyTimestamp, ms & 0xFFFFFF, 3);
    // Only the low 24 bits are written and the extended byte stays 0 from the template; up to
    // second 16776, the last one sent, the inter time 16776500 still fits.
    PutBigEndian(unit, kInterTimestamp, (ms + kInterFrameOffsetMs) & 0xFFFFFF, 3);
    return unit;
}

} // namespace flickport
