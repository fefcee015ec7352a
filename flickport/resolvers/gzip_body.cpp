/*
 * Recognises gzip bodies by their header bytes and unpacks them with zlib into one string capped
 * at kMaxReplyBody. UnpackBody passes other bodies through unchanged, and Gunzip holds its zlib
 * stream in a scoped holder that ends it on every return.
 */
#include "resolvers/gzip_body.h"

#include <zlib.h>

#include <array>
#include <climits>

#include "resolvers/reply_limits.h"

namespace flickport {

bool IsGzip(std::string_view text)
{
    if (text.size() < 10)
        return false;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    // The fourth byte holds the flags, and its top three bits must be zero, so a fourth byte of
    // 0x20 is refused.
    return byte(0) == 0x1F && byte(1) == 0x8B && byte(2) == 0x08 && (byte(3) & 0xE0) == 0;
}

namespace {

class Inflater {
public:
    // Adding 16 to the window bits makes zlib expect a gzip header and trailer rather than a zlib
    // one.
    Inflater() { ok_ = inflateInit2(&stream_, 16 + MAX_WBITS) == Z_OK; }
    ~Inflater()
    {
        if (ok_)
            inflateEnd(&stream_);
    }
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    bool Ok() const { return ok_; }
    z_stream& Stream() { return stream_; }

private:
    z_stream stream_{};
    bool ok_ = false;
};

} // namespace

std::optional<std::string> Gunzip(std::string_view text)
{
    // avail_in is a uInt, so longer input could not be handed over in one piece.
    if (text.size() > UINT_MAX)
        return std::nullopt;
    Inflater inflater;
    if (!inflater.Ok())
        return std::nullopt;
    z_stream& z = inflater.Stream();
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    std::string out;
    std::array<char, 64 * 1024> chunk{};
    while (true) {
        z.next_out = reinterpret_cast<Bytef*>(chunk.data());
        z.avail_out = static_cast<uInt>(chunk.size());
        const int rc = inflate(&z, Z_NO_FLUSH);
        if (rc != Z_OK && rc != Z_STREAM_END)
            return std::nullopt;
        const std::size_t produced = chunk.size() - z.avail_out;
        // The cap is checked before appending, so out never grows past it, even for a highly
        // compressed stream.
        if (out.size() + produced > kMaxReplyBody)
            return std::nullopt;
        out.append(chunk.data(), produced);
        if (rc == Z_STREAM_END)
            return out;
        // No output and no input left means the stream ended without its end marker.
        if (produced == 0 && z.avail_in == 0)
            return std::nullopt; // truncated
    }
}

std::optional<std::string> UnpackBody(std::string body)
{
    if (!IsGzip(body))
        return body;
    return Gunzip(body);
}

} // namespace flickport
