#pragma once
// Little-endian integers appended to bytes, for the files tests write.
#include <cstdint>
#include <string>

namespace casemoor::testing {

inline void putLittleEndian(std::string& out, std::uint64_t v, int bytes)
{
    for (int i = 0; i < bytes; ++i, v >>= 8)
        out += static_cast<char>(v & 0xFF);
}

inline void put16(std::string& out, std::uint32_t v)
{
    putLittleEndian(out, v, 2);
}

inline void put32(std::string& out, std::uint32_t v)
{
    putLittleEndian(out, v, 4);
}

} // namespace casemoor::testing
