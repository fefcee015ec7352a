#pragma once
// Building blocks of FLV files and their AMF0 metadata (big-endian numbers),
// shared by the stored and the generated stand-by videos.

#include <cstdint>
#include <string>
#include <string_view>

namespace flickport {

inline constexpr std::uint8_t kFlvTagAudio = 8;
inline constexpr std::uint8_t kFlvTagVideo = 9;
inline constexpr std::uint8_t kFlvTagScript = 18;
inline constexpr std::size_t kFlvTagHeaderSize = 11;

void AppendBigEndian(std::string& out, std::uint64_t value, int bytes);
// Overwrites bytes at offset (0-based) with value, most significant first.
void PutBigEndian(std::string& out, std::size_t offset, std::uint64_t value, int bytes);
void PutDouble(std::string& out, std::size_t offset, double value);

// "FLV", version 1, the flags, header size 9 and the first previous-tag size 0.
std::string FlvFileHeader(std::uint8_t flags);
// Tag header and data; the previous-tag size after it is the caller's.
std::string FlvTag(std::uint8_t type, std::uint32_t timestampMs, std::string_view data);
void AppendPreviousTagSize(std::string& out, std::string_view tag);

// AMF0 pieces: a string value, an entry name, a number and a Boolean value.
void AppendAmfString(std::string& out, std::string_view text);
void AppendAmfName(std::string& out, std::string_view name);
void AppendAmfNumber(std::string& out, double value);
void AppendAmfBoolean(std::string& out, bool value);
void AppendAmfEcmaArrayStart(std::string& out, std::uint32_t count);
void AppendAmfObjectEnd(std::string& out);

// The 8 bytes at the 1-based position and the seven after it as an IEEE 754
// double, most significant first; 0 when they lie outside the bytes.
double ReadAmfDouble(std::size_t position, std::string_view bytes);

// The answer head of a stand-by video of n bytes.
std::string FlvResponseHead(std::uint64_t n);

} // namespace flickport
