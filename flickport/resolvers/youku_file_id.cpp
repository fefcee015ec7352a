/*
 * Computes the pieces of a youku file address. YoukuRandom steps the seed and YoukuMixedAlphabet
 * draws the alphabet with it. YoukuFileId maps the reply's numbers through that order, and
 * YoukuKey and YoukuSid give the K and sid parts.
 */
#include "resolvers/youku_file_id.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <random>

#include "resolvers/text_markers.h"

namespace flickport {

double YoukuRandom(std::int32_t& seed)
{
    // Multiplying as unsigned wraps without overflow. For example, seed -1000 gives -180969,
    // remainder -49897, returned as about -0.76; the next draw is then negative.
    const std::uint32_t next = static_cast<std::uint32_t>(seed) * 211u + 30031u;
    seed = static_cast<std::int32_t>(next) % 65536;
    return static_cast<double>(seed) / 65536.0;
}

std::optional<std::string> YoukuMixedAlphabet(std::int32_t seed)
{
    std::string source(kYoukuAlphabet);
    std::string mixed;
    mixed.reserve(source.size());
    while (!source.empty()) {
        const double draw = std::floor(static_cast<double>(source.size()) * YoukuRandom(seed));
        // For example, seed 0 steps to 30031, so the first draw is floor(68 × 0.458) = 31.
        if (draw < 0 || draw >= static_cast<double>(source.size()))
            return std::nullopt;
        const auto index = static_cast<std::size_t>(draw);
        mixed.push_back(source[index]);
        source.erase(index, 1);
    }
    return mixed;
}

std::optional<std::string> YoukuFileId(std::string_view numbers, std::string_view mixed)
{
    std::string id;
    for (const std::string& part : SplitAt(numbers, '*')) {
        const auto n = ParseDecimal32(part);
        // A trailing "*" yields an empty part, which SplitAt drops.
        if (!n || *n < 0 || static_cast<std::size_t>(*n) >= mixed.size())
            return std::nullopt;
        id.push_back(mixed[static_cast<std::size_t>(*n)]);
    }
    if (id.size() < 10)
        return std::nullopt;
    // Indices 8 and 9 become "%s", the place where the caller later puts the segment.
    id.replace(8, 2, "%s");
    return id;
}

std::optional<std::string> YoukuKey(std::string_view key1, std::string_view key2)
{
    const auto value = ParseHex32(key1);
    if (!value)
        return std::nullopt;
    const std::uint32_t mixed = *value ^ kYoukuKeyMask;
    std::string hex;
    // A result of zero adds no digits, leaving key2 alone. key1 "a55aa5a4" gives key2 + "1".
    for (std::uint32_t v = mixed; v != 0; v >>= 4)
        hex.insert(hex.begin(), "0123456789abcdef"[v & 0xF]);
    return std::string(key2) + hex;
}

std::string YoukuSidAt(std::int64_t localMsSince0800, int millisecond, int random0to8999)
{
    // Millisecond 0 to 999 and random 0 to 8999 both become four digits: 1000 to 1999 and 1000 to
    // 9999.
    return std::to_string(localMsSince0800) + std::to_string(millisecond + 1000) + std::to_string(random0to8999 + 1000);
}

std::string YoukuSid()
{
    using namespace std::chrono;
    const auto nowMs = duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
    const std::time_t seconds = static_cast<std::time_t>(nowMs / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    // tm_gmtoff shifts UTC to local time. Subtracting eight hours afterwards means a UTC+8 zone
    // yields plain epoch milliseconds.
    const std::int64_t localMs = nowMs + static_cast<std::int64_t>(local.tm_gmtoff) * 1000;
    std::mt19937 engine{std::random_device{}()};
    std::uniform_int_distribution<int> draw(0, 8999);
    return YoukuSidAt(localMs - 8LL * 3600 * 1000, static_cast<int>(nowMs % 1000), draw(engine));
}

} // namespace flickport
