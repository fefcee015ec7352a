#pragma once
// TtestThread: registers the host's own address list for a page at once,
// then stops that page and tells the host it is done.

#include <memory>
#include <stop_token>
#include <string>

#include "base/thread_group.h"
#include "web/page_link.h"

namespace flickport {

class TtestThread : public std::enable_shared_from_this<TtestThread> {
public:
    explicit TtestThread(std::shared_ptr<PageLink> page) : page_(std::move(page)) {}

    // The list text; given before the thread starts.
    void SetList(std::string list) { list_ = std::move(list); }
    // Runs the body on a thread of the group; false when none could start.
    bool Start(ThreadGroup& threads);
    // The thread body. Never throws.
    void Execute(std::stop_token stop) noexcept;

private:
    std::shared_ptr<PageLink> page_;
    std::string list_;
};

} // namespace flickport
