#pragma once
// Turns a page's scrambled task parameter back into the text the download
// library expects: Base64 decoding in rounds, the text rotated before the last.

#include <string>
#include <string_view>

namespace flickport {

// The rounds the host scrambles a page's task parameter with.
inline constexpr int kParamDecodePasses = 1;
inline constexpr int kParamRotation = 3;

// Base64 (RFC 2045 alphabet); every other character, "=" and line ends
// included, is skipped; a final group of two or three characters gives one or
// two bytes, a single leftover character nothing.
std::string DecodeBase64Lenient(std::string_view text);

// passes rounds of decoding; before the last one the text is rotated right by
// rotation characters. False (result: the text after the rounds done so far)
// when passes is negative (result empty) or the rotation is negative or not
// smaller than the text to rotate. Zero passes leave the text unchanged.
bool DecodeRounds(std::string_view text, int passes, int rotation, std::string& result);

} // namespace flickport
