/*
 * Parses FLV bytes into header fields, tags and onMetaData entries for the tests, throwing
 * std::runtime_error on any mismatch so malformed output fails loudly. It walks tags until the
 * bytes run out and checks each previous-tag size against its tag.
 */
#include "support/flv_reader.h"

#include <bit>
#include <stdexcept>

namespace flvtest {
namespace {

// Reads big-endian numbers and byte runs from the front of a view, throwing before any read that
// would pass the end.
class Cursor {
public:
    explicit Cursor(std::string_view b) : b_(b) {}
    std::uint64_t Number(int n)
    {
        Need(static_cast<std::size_t>(n));
        std::uint64_t v = 0;
        for (int i = 0; i < n; ++i)
            v = (v << 8) | static_cast<unsigned char>(b_[at_++]);
        return v;
    }
    std::string Bytes(std::size_t n)
    {
        Need(n);
        std::string s(b_.substr(at_, n));
        at_ += n;
        return s;
    }
    std::size_t Left() const { return b_.size() - at_; }

private:
    void Need(std::size_t n) const
    {
        if (Left() < n)
            throw std::runtime_error("truncated");
    }
    std::string_view b_;
    std::size_t at_ = 0;
};

void ReadMetadata(const std::string& data, FlvFile& file)
{
    Cursor c(data);
    if (c.Number(1) != 2 || c.Bytes(c.Number(2)) != "onMetaData")
        throw std::runtime_error("no onMetaData");
    if (c.Number(1) != 8)
        throw std::runtime_error("no ECMA array");
    const auto count = c.Number(4);
    for (std::uint64_t i = 0; i < count; ++i) {
        std::string name = c.Bytes(c.Number(2));
        const auto marker = c.Number(1);
        // Only number (marker 0) and Boolean (marker 1) values are understood, the two kinds the
        // builders write.
        if (marker == 0)
            file.metadata.emplace_back(name, std::bit_cast<double>(c.Number(8)));
        else if (marker == 1)
            file.metadata.emplace_back(name, c.Number(1) != 0);
        else
            throw std::runtime_error("unexpected AMF marker");
    }
    // The AMF end marker must close the script data exactly, with no trailing bytes.
    if (c.Number(3) != 9 || c.Left() != 0)
        throw std::runtime_error("bad object end");
}

} // namespace

FlvFile ReadFlv(std::string_view bytes)
{
    Cursor c(bytes);
    FlvFile file;
    if (c.Bytes(3) != "FLV")
        throw std::runtime_error("no signature");
    file.version = static_cast<std::uint8_t>(c.Number(1));
    file.flags = static_cast<std::uint8_t>(c.Number(1));
    if (c.Number(4) != 9 || c.Number(4) != 0)
        throw std::runtime_error("bad header");
    while (c.Left() > 0) {
        Tag tag;
        tag.type = static_cast<std::uint8_t>(c.Number(1));
        const auto size = c.Number(3);
        tag.timestamp = static_cast<std::uint32_t>(c.Number(3));
        // The extended byte supplies the top 8 bits of the 32-bit timestamp.
        tag.timestamp |= static_cast<std::uint32_t>(c.Number(1)) << 24;
        if (c.Number(3) != 0)
            throw std::runtime_error("stream id not 0");
        tag.data = c.Bytes(size);
        if (tag.type == 18)
            ReadMetadata(tag.data, file);
        file.tags.push_back(std::move(tag));
        // Set per tag, so after the loop it tells whether the last tag was followed by a size;
        // e.g. false for the stored video.
        file.endsWithTagSize = c.Left() > 0;
        if (c.Left() > 0 && c.Number(4) != size + 11)
            throw std::runtime_error("bad previous-tag size");
    }
    return file;
}

} // namespace flvtest
