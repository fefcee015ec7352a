#pragma once
// Tpyxinfo: the settings that the proxies, their workers and the page share.
// One per instance, held by shared pointer so a thread that still runs after
// the library shut down never reads freed memory. The ports are written by
// the host thread while workers read them, hence SharedText. The window's
// activity flags, its folder and a state flag were never read by anything
// here, so they are not kept.

#include <memory>
#include <string>

#include "core/shared_text.h"

namespace flickport {

class VideoHub;

struct Tpyxinfo {
    SharedText port;      // main proxy, decimal text as the host passed it
    SharedText porttrue;  // PAC proxy
    SharedText porttrue2; // LAN proxy
    // Back pointer to the hub (the settings window); lock it for the time of
    // one use.
    std::weak_ptr<VideoHub> owner;
};

} // namespace flickport
