/*
 * Counts the connections being served and refuses new ones at the limit. A compare-and-swap retry
 * stops two takers from both getting the last place.
 */
#include "proxy/connection_limit.h"

namespace flickport {

bool ConnectionLimit::TryTake()
{
    std::size_t now = serving_.load();
    do {
        if (limit_ != 0 && now >= limit_)
            return false;
    } while (!serving_.compare_exchange_weak(now, now + 1));
    return true;
}

void ConnectionLimit::Release()
{
    serving_.fetch_sub(1);
}

} // namespace flickport
