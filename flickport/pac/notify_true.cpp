#include "pac/notify_true.h"

#include "core/video_hub.h"
#include "platform/thread_group.h"

namespace flickport {

bool NotifyTrue(VideoHub& hub, const std::string& text)
{
    hub.OutProcT().Call(CurrentThreadId(), text.c_str());
    return true;
}

} // namespace flickport
