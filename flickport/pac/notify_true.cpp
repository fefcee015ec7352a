#include "pac/notify_true.h"

#include "forms/proxy_form.h"
#include "platform/thread_group.h"

namespace flickport {

bool NotifyTrue(TproxyForm& form, const std::string& text) {
    form.outprocT.Call(CurrentThreadId(), text.c_str());
    return true;
}

} // namespace flickport
