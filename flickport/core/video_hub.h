#pragma once
// VideoHub: what the library's threads call back into. The registered videos,
// the page being watched, the host's callback slots, the LAN token, the clock,
// the stand-by video and the thread group the page's threads run in. The
// settings window implements it; a thread reaches it through Tpyxinfo::owner
// and locks it only for the moment of one use. Everything here may be used
// from any thread.

#include <cstdint>
#include <memory>
#include <string>

#include "base/thread_group.h"
#include "base/tick.h"
#include "core/callbacks.h"
#include "core/page_window.h"
#include "core/url_list.h"

namespace flickport {

struct Tpyxinfo;

class VideoHub {
public:
    virtual ~VideoHub() = default;

    // The shared settings (the proxies' ports).
    virtual const Tpyxinfo& Settings() const = 0;
    virtual std::shared_ptr<Turllist> Videos() const = 0;
    // The hidden web page window; null when there is none.
    virtual std::shared_ptr<PageWindow> Page() const = 0;
    virtual const CallbackSlot<TOutProc>& OutProc() const = 0;
    // settrueoutdll's callback: a registered video's real address, where
    // OutProc gets its local one. Unlike BindTrue (the PAC proxy) and
    // BindTrue2 (the LAN proxy), this "True" names no proxy.
    virtual const CallbackSlot<TOutProc>& TrueOutProc() const = 0;
    virtual const CallbackSlot<TOutProcT>& OutProcT() const = 0;
    // The token the LAN proxy's clients carry.
    virtual std::string Guid() const = 0;
    virtual const TickSource& Clock() const = 0;
    // The bytes of the stand-by video; read-only after creation.
    virtual const std::string& StandbyVideo() const = 0;
    virtual ThreadGroup& Threads() = 0;
    // Handles the hub's pending window messages, so a long task on the
    // window thread keeps the windows answering.
    virtual void ProcessMessages() = 0;
};

} // namespace flickport
