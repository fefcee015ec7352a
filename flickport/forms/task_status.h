#pragma once
// getstatusInfo's rule: the first argument is ignored; the download
// library's GetStatusInfo is asked with (0, c, b), and its 0 means true (-1),
// anything else false (0). A failure raised in the call also gives 0.

#include <cstdint>
#include <functional>

namespace flickport {

using StatusQuery = std::function<std::int32_t(std::int32_t zero, std::int32_t what, std::int32_t arg)>;

inline constexpr std::int32_t StatusTrue = -1;
inline constexpr std::int32_t StatusFalse = 0;

std::int32_t GetTaskStatus(std::int32_t a, std::int32_t b, std::int32_t c, const StatusQuery& query) noexcept;

} // namespace flickport
