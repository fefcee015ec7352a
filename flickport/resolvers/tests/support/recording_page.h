// A page link that records what the resolver thread reports.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "resolvers/resolver_page_link.h"

namespace flickport::testing {

// Each callback appends to events under the mutex, so a test can check the order of register, stop
// and done reports coming from the resolver thread. RegisterVideo also keeps each address with its
// index.
class RecordingPage : public ResolverPageLink {
public:
    void RegisterVideo(const std::string& videourl, std::int32_t index) override
    {
        std::lock_guard lock(mutex);
        registered.emplace_back(videourl, index);
        events.push_back("register");
    }
    void StopPage() override
    {
        std::lock_guard lock(mutex);
        events.push_back("stop");
    }
    void ReportPageDone() override
    {
        std::lock_guard lock(mutex);
        events.push_back("outproc");
    }

    // Take this mutex before reading the vectors while the resolver thread may still report.
    std::mutex mutex;
    std::vector<std::pair<std::string, std::int32_t>> registered;
    std::vector<std::string> events;
};

} // namespace flickport::testing
