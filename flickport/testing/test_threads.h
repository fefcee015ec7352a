#pragma once

#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

#include "proxy/service_listener.h"

namespace flickport::fakes {

// Worker threads for a listener under test, playing the library's worker
// group; stopped and joined at the end.
class TestThreads {
public:
    ~TestThreads() { StopAll(); }
    WorkerSpawner Spawner();
    void StopAll();

private:
    std::mutex mutex_;
    std::vector<std::jthread> threads_;
};

} // namespace flickport::fakes
