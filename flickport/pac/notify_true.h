// NotifyTrue: hands a text to the host's PAC-proxy callback, with the
// calling thread's identifier so the host can pair a video with its "ok".
#pragma once

#include <string>

namespace flickport {

class VideoHub;

// Always true; nothing happens while outprocT is not set.
bool NotifyTrue(VideoHub& hub, const std::string& text);

} // namespace flickport
