#pragma once
// The stored stand-by video: about eleven seconds of tiny silent Sorenson
// video at 15 frames a second, 4365 bytes, with its onMetaData.

#include <cstddef>
#include <string>

namespace flickport {

inline constexpr std::size_t kPlaceholderFlvSize = 4365;
inline constexpr int kPlaceholderFrames = 166;
inline constexpr int kPlaceholderFrameRate = 15;

// Built once from the description below; the same bytes every time.
const std::string& PlaceholderFlv();

} // namespace flickport
