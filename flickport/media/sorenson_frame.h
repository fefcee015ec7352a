#pragma once
// Tiny Sorenson H.263 pictures of 8 by 6 pixels for the stand-by videos: a
// grey key frame and an inter frame whose only macroblock is skipped.

#include <cstdint>
#include <string>

namespace flickport {

inline constexpr int kStandbyWidth = 8;
inline constexpr int kStandbyHeight = 6;
inline constexpr std::uint8_t kFlvCodecSorenson = 2;

// The FLV video tag data: the frame-type/codec byte, then the picture.
// spareBytes adds that many picture-extra bytes to the header (9 bits each),
// which decoders skip; it only makes the frame longer.
std::string SorensonKeyFrame(std::uint8_t temporalReference);
std::string SorensonSkipFrame(std::uint8_t temporalReference, int spareBytes = 0);

} // namespace flickport
