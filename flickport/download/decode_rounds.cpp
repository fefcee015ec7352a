/*
 * Reverses a scrambling done by lenient Base64 decoding repeated over rounds, with the text
 * rotated right just before the last round. DecodeRounds drives the rounds and checks the rotation
 * against the current text. DecodeBase64Lenient does each round through a 256-entry lookup table.
 */
#include "download/decode_rounds.h"

#include <array>

namespace flickport {
namespace {

// Built at compile time. Every byte outside the alphabet, "=" included, maps to -1, so the decoder
// skips it.
constexpr std::array<signed char, 256> kBase64Values = [] {
    std::array<signed char, 256> t{};
    t.fill(-1);
    constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (std::size_t i = 0; i < alphabet.size(); ++i)
        t[static_cast<unsigned char>(alphabet[i])] = static_cast<signed char>(i);
    return t;
}();

// Right rotation: the last n characters move to the front, in order.
std::string RotateRight(const std::string& s, std::size_t n)
{
    // Needs n no larger than s.size(), which DecodeRounds ensures by keeping n below the size. For
    // example, "abcdef" rotated by 2 gives "efabcd".
    return s.substr(s.size() - n) + s.substr(0, s.size() - n);
}

} // namespace

std::string DecodeBase64Lenient(std::string_view text)
{
    std::string out;
    out.reserve(text.size() / 4 * 3 + 2);
    unsigned bits = 0;
    int count = 0;
    for (const char c : text) {
        const int v = kBase64Values[static_cast<unsigned char>(c)];
        if (v < 0)
            continue;
        bits = (bits << 6) | static_cast<unsigned>(v);
        if (++count == 4) {
            out.push_back(static_cast<char>(bits >> 16));
            out.push_back(static_cast<char>(bits >> 8));
            out.push_back(static_cast<char>(bits));
            bits = 0;
            count = 0;
        }
    }
    // Two leftover characters hold 12 bits, giving one byte after dropping 4. Three hold 18 bits,
    // giving two bytes after dropping 2, so "aGk" gives "hi".
    if (count == 2) {
        out.push_back(static_cast<char>(bits >> 4));
    } else if (count == 3) {
        out.push_back(static_cast<char>(bits >> 10));
        out.push_back(static_cast<char>(bits >> 2));
    }
    return out;
}

bool DecodeRounds(std::string_view text, int passes, int rotation, std::string& result)
{
    result.clear();
    if (passes < 0)
        return false;
    result = text;
    for (int pass = 1; pass <= passes; ++pass) {
        if (pass == passes) {
            if (rotation < 0 || static_cast<std::size_t>(rotation) >= result.size())
                return false;
            result = RotateRight(result, static_cast<std::size_t>(rotation));
        }
        result = DecodeBase64Lenient(result);
    }
    return true;
}

} // namespace flickport
