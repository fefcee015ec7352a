/*
 * Passes the text and the calling thread's identifier to the hub's OutProcT callback, then returns
 * true.
 */
#include "pac/notify_true.h"

#include "base/thread_group.h"
#include "core/video_hub.h"

namespace flickport {

bool NotifyTrue(VideoHub& hub, const std::string& text)
{
    hub.OutProcT().Call(CurrentThreadId(), text.c_str());
    return true;
}

} // namespace flickport
