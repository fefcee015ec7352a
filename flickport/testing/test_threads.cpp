/*
 * Hands out a spawner that starts each body on a jthread kept in the list. StopAll takes the list
 * out under the mutex and then asks each thread to stop.
 */
#include "testing/test_threads.h"

namespace flickport::fakes {

WorkerSpawner TestThreads::Spawner()
{
    return [this](std::function<void(std::stop_token)> body) {
        std::lock_guard lock(mutex_);
        // The jthread hands its own stop token to body.
        threads_.emplace_back(std::move(body));
        return true;
    };
}

void TestThreads::StopAll()
{
    std::vector<std::jthread> threads;
    {
        std::lock_guard lock(mutex_);
        // Taking the list out under the lock lets the threads be stopped and then joined, when the
        // local vector is destroyed, without the mutex held.
        threads.swap(threads_);
    }
    for (auto& t : threads)
        t.request_stop();
}

} // namespace flickport::fakes
