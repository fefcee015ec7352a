/*
 * Appends or overwrites big-endian numbers and assembles FLV file headers, tags and AMF0 values
 * into strings. Callers chain these pieces and append each previous-tag size after the tag it
 * measures. Also reads a double back and builds the HTTP head of a video answer.
 */
#include "media/flv_format.h"

#include <bit>

namespace flickport {

void AppendBigEndian(std::string& out, std::uint64_t value, int bytes)
{
    // Only the low bytes*8 bits are kept; e.g. 9 in 4 bytes gives 00 00 00 09.
    for (int i = bytes - 1; i >= 0; --i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

void PutBigEndian(std::string& out, std::size_t offset, std::uint64_t value, int bytes)
{
    // at() throws std::out_of_range instead of growing the string when the range runs past the
    // end.
    for (int i = 0; i < bytes; ++i)
        out.at(offset + static_cast<std::size_t>(i)) = static_cast<char>((value >> (8 * (bytes - 1 - i))) & 0xFF);
}

void PutDouble(std::string& out, std::size_t offset, double value)
{
    PutBigEndian(out, offset, std::bit_cast<std::uint64_t>(value), 8);
}

std::string FlvFileHeader(std::uint8_t flags)
{
    std::string out = "FLV";
    out.push_back(1);
    out.push_back(static_cast<char>(flags));
    AppendBigEndian(out, 9, 4);
    AppendBigEndian(out, 0, 4);
    return out;
}

std::string FlvTag(std::uint8_t type, std::uint32_t timestampMs, std::string_view data)
{
    std::string out;
    out.push_back(static_cast<char>(type));
    AppendBigEndian(out, data.size(), 3);
    // Low 24 bits of the timestamp here, the high 8 bits in the extended byte after them, then a
    // 3-byte stream id of 0.
    AppendBigEndian(out, timestampMs & 0xFFFFFF, 3);
    out.push_back(static_cast<char>((timestampMs >> 24) & 0xFF));
    AppendBigEndian(out, 0, 3);
    out.append(data);
    return out;
}

void AppendPreviousTagSize(std::string& out, std::string_view tag)
{
    // The size of the whole tag passed, its 11-byte header included.
    AppendBigEndian(out, tag.size(), 4);
}

void AppendAmfString(std::string& out, std::string_view text)
{
    out.push_back(2);
    AppendAmfName(out, text);
}

void AppendAmfName(std::string& out, std::string_view name)
{
    // A 16-bit length and the text, with no type marker, which is how metadata entry names are
    // written.
    AppendBigEndian(out, name.size(), 2);
    out.append(name);
}

void AppendAmfNumber(std::string& out, double value)
{
    out.push_back(0);
    AppendBigEndian(out, std::bit_cast<std::uint64_t>(value), 8);
}

void AppendAmfBoolean(std::string& out, bool value)
{
    out.push_back(1);
    out.push_back(value ? 1 : 0);
}

void AppendAmfEcmaArrayStart(std::string& out, std::uint32_t count)
{
    out.push_back(8);
    AppendBigEndian(out, count, 4);
}

void AppendAmfObjectEnd(std::string& out)
{
    AppendBigEndian(out, 9, 3);
}

double ReadAmfDouble(std::size_t position, std::string_view bytes)
{
    // position < 1 is checked first so position - 1 cannot wrap; e.g. 11 bytes accept positions 1
    // to 4.
    if (position < 1 || position - 1 + 8 > bytes.size())
        return 0;
    std::uint64_t bits = 0;
    for (std::size_t i = 0; i < 8; ++i)
        bits = (bits << 8) | static_cast<unsigned char>(bytes[position - 1 + i]);
    return std::bit_cast<double>(bits);
}

std::string FlvResponseHead(std::uint64_t n)
{
    return "HTTP/1.1 200 OK\r\n"
           "Content-type: video/x-flv\r\n"
           "Content-length: " +
           std::to_string(n) +
           "\r\n"
           "Cache-Control: no-store, no-cache\r\n"
           "Pragma: no-cache\r\n"
           "Expires: -1\r\n"
           "\r\n";
}

} // namespace flickport
