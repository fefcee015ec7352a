#include "media/sorenson_frame.h"

#include <array>

namespace flickport {
namespace {

class BitWriter {
public:
    void Put(std::uint32_t value, int bits)
    {
        for (int i = bits - 1; i >= 0; --i) {
            if (used_ % 8 == 0)
                bytes_.push_back(0);
            if ((value >> i) & 1)
                bytes_.back() = static_cast<char>(bytes_.back() | (0x80 >> (used_ % 8)));
            ++used_;
        }
    }
    // The bits are left-aligned in the bytes; the rest of the last byte is 0.
    const std::string& Bytes() const { return bytes_; }

private:
    std::string bytes_;
    std::size_t used_ = 0;
};

constexpr int kPictureI = 0;
constexpr int kPictureP = 1;
constexpr std::uint8_t kKeyFrameTag = 0x10 | kFlvCodecSorenson;
constexpr std::uint8_t kInterFrameTag = 0x20 | kFlvCodecSorenson;

// Picture header up to and including the picture-extra flags.
void PutHeader(BitWriter& w, int pictureType, std::uint8_t temporalReference, int spareBytes)
{
    w.Put(1, 17); // picture start code
    w.Put(1, 5);  // format version 1
    w.Put(temporalReference, 8);
    w.Put(0, 3); // size given in 8 bits each
    w.Put(kStandbyWidth, 8);
    w.Put(kStandbyHeight, 8);
    w.Put(static_cast<std::uint32_t>(pictureType), 2);
    w.Put(1, 1);  // deblocking
    w.Put(31, 5); // quantiser
    for (int i = 0; i < spareBytes; ++i)
        w.Put(0x100, 9); // extra-information flag 1, spare byte 0
    w.Put(0, 1);
}

// The one intra macroblock of the grey key frame: 54 bits.
struct Bits {
    std::uint32_t value;
    int count;
};
constexpr std::array<Bits, 7> kGreyMacroblock = {
    {{0x26, 6}, {0x1E, 8}, {0x1E, 8}, {0x1E, 8}, {0x1E, 8}, {0xFE, 8}, {0xFE, 8}}};

} // namespace

std::string SorensonKeyFrame(std::uint8_t temporalReference)
{
    BitWriter w;
    PutHeader(w, kPictureI, temporalReference, 0);
    for (const auto& b : kGreyMacroblock)
        w.Put(b.value, b.count);
    return static_cast<char>(kKeyFrameTag) + w.Bytes();
}

std::string SorensonSkipFrame(std::uint8_t temporalReference, int spareBytes)
{
    BitWriter w;
    PutHeader(w, kPictureP, temporalReference, spareBytes);
    w.Put(1, 1); // the macroblock is not coded
    return static_cast<char>(kInterFrameTag) + w.Bytes();
}

} // namespace flickport
