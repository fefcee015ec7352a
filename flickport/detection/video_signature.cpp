/*
 * Makes the byte-level part of the video decision: how many body bytes to read, whether they start
 * with a video signature, where an FLV duration value sits, and how long the give-up timer runs.
 * SignatureProbeSize picks the probe size for each proxy, HasVideoSignature and JudgeProbe test
 * the bytes read, and DurationValuePosition and StandbyTimerInterval serve duration mode.
 */
#include "detection/video_signature.h"

namespace flickport {
namespace {

constexpr std::int64_t kMainMinimumLength = 100;
constexpr std::int64_t kMainShortProbeLimit = 512;
constexpr std::size_t kShortProbe = 3;
constexpr std::size_t kLongProbe = 512;
constexpr std::string_view kDurationName = "duration";
constexpr std::size_t kDurationValueOffset = 9;
constexpr std::size_t kAmfDoubleSize = 8;

} // namespace

std::optional<std::size_t> SignatureProbeSize(DetectingProxy proxy, std::int64_t responseLength, bool chunked)
{
    if (chunked)
        return std::nullopt;
    if (proxy == DetectingProxy::Pac) {
        if (responseLength >= 0 && responseLength <= 3)
            return std::nullopt;
        return kShortProbe;
    }
    if (responseLength < kMainMinimumLength)
        return std::nullopt;
    // For the main proxy, an unknown length (-1) or 99 gives nullopt, 300 reads 3 bytes and 513
    // reads 512.
    return responseLength <= kMainShortProbeLimit ? kShortProbe : kLongProbe;
}

bool HasVideoSignature(std::string_view probe)
{
    if (probe.size() < kShortProbe)
        return false;
    return probe.starts_with("FLV") || probe.substr(0, kShortProbe) == std::string_view("\0\0\0", kShortProbe);
}

ProbeVerdict JudgeProbe(std::optional<std::string_view> probe)
{
    if (!probe || HasVideoSignature(*probe))
        return ProbeVerdict::Video;
    return ProbeVerdict::NotVideo;
}

std::optional<std::size_t> DurationValuePosition(std::string_view probe)
{
    const std::size_t at = probe.find(kDurationName);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::size_t position = at + 1 + kDurationValueOffset;
    // With "duration" at offset 0, position is 10 and the value spans 0-based bytes 9 to 16, so
    // the probe needs at least 17 bytes.
    if (position - 1 + kAmfDoubleSize > probe.size())
        return std::nullopt;
    return position;
}

std::uint32_t StandbyTimerInterval(bool durationMode, std::int64_t durationsec)
{
    if (!durationMode)
        return 60000;
    return static_cast<std::uint32_t>(durationsec) * 1000u + 30000u;
}

} // namespace flickport
