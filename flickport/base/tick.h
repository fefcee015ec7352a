#pragma once
// The system tick: milliseconds of the monotonic clock as an unsigned 32-bit
// number, so it wraps after about 49.7 days like the original tick count.
// Compare ticks only by unsigned difference.

#include <cstdint>
#include <functional>

namespace flickport {

std::uint32_t GetTickCount();

// Where a component reads the tick; tests put a fake clock in its place.
using TickSource = std::function<std::uint32_t()>;

} // namespace flickport
