#pragma once
// The generated stand-by video: a 187-byte head with its metadata, then one
// 54-byte unit per second (a key frame on the second, an inter frame half a
// second later).

#include <cstdint>
#include <string>

namespace flickport {

inline constexpr std::size_t kSyntheticHeadSize = 187;
inline constexpr std::size_t kSyntheticUnitSize = 54;
// FLV timestamps hold 24 bits of milliseconds; longer videos are not made.
inline constexpr std::int64_t kMaxSyntheticSeconds = 16777;

// Whole seconds of a duration read from a video; 0 unless it is finite and
// between 0 and kMaxSyntheticSeconds.
std::int64_t DurationSeconds(double duration);

// The body length for d seconds: d * 54 + 187.
std::uint64_t SyntheticFlvSize(std::int64_t seconds);
// The head with the duration and the total length written in.
std::string SyntheticFlvHead(std::int64_t seconds);
// The unit of second f.
std::string SyntheticFlvUnit(std::int64_t second);

} // namespace flickport
