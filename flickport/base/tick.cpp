/*
 * Milliseconds since the steady clock's epoch, cut to their low 32 bits through an unsigned 64-bit
 * cast.
 */
#include "base/tick.h"

#include <chrono>

namespace flickport {

std::uint32_t GetTickCount()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));
}

} // namespace flickport
