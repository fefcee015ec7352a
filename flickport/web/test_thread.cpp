/*
 * The thread parses the host's address list and registers each web address, with its list index,
 * through the page link. When at least one address was registered and no stop came, it stops the
 * page and reports it done.
 */
#include "web/test_thread.h"

#include "web/address_list.h"

namespace flickport {

bool TtestThread::Start(ThreadGroup& threads)
{
    // The lambda holds shared_from_this, so the object lives until Execute ends; it must already
    // be owned by a shared_ptr.
    return threads.Spawn([self = shared_from_this()](std::stop_token stop) { self->Execute(stop); });
}

void TtestThread::Execute(std::stop_token stop) noexcept
{
    try {
        const auto addresses = ParseAddressList(list_);
        if (!addresses)
            return;
        int registered = 0;
        // The index is the position in the parsed list, after empty entries were dropped.
        for (std::size_t i = 0; i < addresses->size() && !stop.stop_requested(); ++i) {
            const std::string& address = (*addresses)[i];
            // Only web addresses go on to the download library.
            if (IsWebAddress(address) && page_->Register(address, static_cast<std::int32_t>(i)))
                ++registered;
        }
        // A stop during the loop skips StopPage and ReportPageDone, even when some addresses were
        // registered.
        if (registered == 0 || stop.stop_requested())
            return;
        page_->StopPage();
        page_->ReportPageDone();
    } catch (...) {
        // A failure ends the thread silently.
    }
}

} // namespace flickport
