/*
 * Pairs accepted connections with waiting workers through a mutex-guarded queue and a condition
 * variable, with parked_ counting the waiters.
 */
#include "proxy/worker_park.h"

namespace flickport {

bool WorkerPark::HandOff(UniqueFd& connection)
{
    {
        std::lock_guard lock(mutex_);
        // Example: with 2 workers parked and 1 connection pending, one more is queued; at 2
        // pending the next is refused.
        if (closed_ || parked_ <= pending_.size())
            return false;
        pending_.push_back(std::move(connection));
    }
    arrived_.notify_one();
    return true;
}

std::optional<UniqueFd> WorkerPark::Next(std::stop_token stop, std::chrono::milliseconds idleLimit)
{
    std::unique_lock lock(mutex_);
    if (closed_)
        return std::nullopt;
    ++parked_;
    arrived_.wait_for(lock, stop, idleLimit, [this] { return closed_ || !pending_.empty(); });
    --parked_;
    // Close() empties the queue, so a closed park returns nullopt here; a connection that arrived
    // as the limit ran out is still taken.
    if (pending_.empty())
        return std::nullopt;
    UniqueFd connection = std::move(pending_.front());
    pending_.pop_front();
    return connection;
}

void WorkerPark::Close()
{
    std::deque<UniqueFd> orphans;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        orphans.swap(pending_);
    }
    arrived_.notify_all();
}

} // namespace flickport
