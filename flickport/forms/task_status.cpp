/*
 * Asks the query with (0, c, b), swapping b and c, and returns -1 only when it answers 0.
 */
#include "forms/task_status.h"

namespace flickport {

std::int32_t GetTaskStatus(std::int32_t, std::int32_t b, std::int32_t c, const StatusQuery& query) noexcept
{
    try {
        return query && query(0, c, b) == 0 ? StatusTrue : StatusFalse;
    } catch (...) {
        return StatusFalse;
    }
}

} // namespace flickport
