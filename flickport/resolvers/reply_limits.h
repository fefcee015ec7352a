// Caps on what one reply may occupy in memory, so that a hostile site cannot
// exhaust it with an endless or highly compressed body.
#pragma once

#include <cstddef>

namespace flickport {

inline constexpr std::size_t kMaxReplyBody = std::size_t{32} << 20;

} // namespace flickport
