// The pieces of a youku file address: the seeded mixed alphabet that turns
// the reply's numbers into the file id, the key K and the session id. The
// formulas are the service's own and are followed exactly, with 32-bit
// arithmetic wrapping explicitly.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace flickport {

inline constexpr std::string_view kYoukuAlphabet =
    "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ/\\:._-1234567890";
inline constexpr std::uint32_t kYoukuKeyMask = 0xA55AA5A5u;

// seed := (seed * 211 + 30031) mod 65536 in wrapping signed 32-bit
// arithmetic (the remainder takes the dividend's sign); returns seed / 65536.
double YoukuRandom(std::int32_t& seed);

// The 68 characters of the alphabet in the order the seed draws them;
// nullopt when a draw falls outside the remaining characters (a negative seed).
std::optional<std::string> YoukuMixedAlphabet(std::int32_t seed);

// The "*"-separated numbers looked up in the mixed alphabet, with the 9th and
// 10th characters replaced by "%s"; nullopt for a number that does not
// convert or lies outside the alphabet, or an id shorter than 10 characters.
std::optional<std::string> YoukuFileId(std::string_view numbers, std::string_view mixed);

// key2 + lower-case hex of (key1 xor kYoukuKeyMask) without leading zeros;
// nullopt when key1 is not a 32-bit hexadecimal number.
std::optional<std::string> YoukuKey(std::string_view key1, std::string_view key2);

// Milliseconds since 1970-01-01 08:00 local time, then the millisecond part
// + 1000, then random + 1000, run together.
std::string YoukuSidAt(std::int64_t localMsSince0800, int millisecond, int random0to8999);
std::string YoukuSid();

} // namespace flickport
