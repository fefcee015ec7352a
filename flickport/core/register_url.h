#pragma once
// RegisterUrl: the one way a found video enters the list. A new address gets
// an item and a local address and is announced (outproc with the local
// address, then trueoutproc with the real one); a known address only
// refreshes its tick, and, when more than 2000 ms passed since the last
// time, hands the page address to outproc and stops the page. Without
// outproc a repeat goes to trueoutproc. Runs on any thread; no lock is held
// while the host is called.

#include <cstdint>
#include <string>
#include <string_view>

namespace flickport {

class VideoHub;

inline constexpr std::uint32_t RepeatRegistrationMs = 2000;

// False only for an address the video list's rules say is never a video.
bool RegisterUrl(VideoHub& hub, std::string request, std::string responsehead, std::string videourl,
                 std::int32_t contentlength, std::int32_t index);

} // namespace flickport
