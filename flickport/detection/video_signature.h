// The video decision made on an upstream response head and its first bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace flickport {

// The main proxy tests short and long responses differently; the PAC proxy
// accepts unknown lengths and reads only the 3-byte signature.
enum class DetectingProxy { Main, Pac };

// How many body bytes the signature test reads, or nullopt when the response
// cannot be a video (too short or chunked): the caller then clears its flag.
// responseLength is -1 when the response had no Content-Length.
std::optional<std::size_t> SignatureProbeSize(DetectingProxy proxy, std::int64_t responseLength, bool chunked);

// "FLV" or three zero bytes (an MP4 file with a small first box) at the start.
bool HasVideoSignature(std::string_view probe);

enum class ProbeVerdict { Video, NotVideo };

// The verdict on the probe bytes; a failed receive (nullopt) keeps the
// response a video.
ProbeVerdict JudgeProbe(std::optional<std::string_view> probe);

// 1-based position of the 8-byte duration value in the probe of an FLV file
// (the first "duration" name plus 9), or nullopt when the name is missing or
// the value would run past the probe.
std::optional<std::size_t> DurationValuePosition(std::string_view probe);

// The page's give-up timer after a detection: the video's duration plus 30 s
// in duration mode (32-bit arithmetic, as the timer takes it), else 60 s.
std::uint32_t StandbyTimerInterval(bool durationMode, std::int64_t durationsec);

} // namespace flickport
