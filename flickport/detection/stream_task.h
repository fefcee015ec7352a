// StreamTask: answers the client with a fixed head and then the data of a
// download task, one buffer a pass, until the task stops, the client stirs,
// the worker is told to stop or the task stays silent too long.
#pragma once

#include <chrono>
#include <string>

#include "detection/stream_pump.h"
#include "download/flv_socket.h"
#include "proxy/relay_branch.h"

namespace flickport {

// Pauses after each pass: the main proxy's and the PAC proxy's rate caps.
inline constexpr std::chrono::milliseconds kMainStreamPause{200};
inline constexpr std::chrono::milliseconds kPacStreamPause{100};

// Closes the upstream connection first: the task fetches the video itself.
StreamEnd StreamTask(RelayConnection& conn, TFLVSocket& task, const std::string& head, std::chrono::milliseconds pause);

} // namespace flickport
