/*
 * Runs the transfer loop over a StreamPort, so the same ending rules apply whether a real task or
 * a scripted port drives it.
 */
#include "detection/stream_pump.h"

#include <vector>

namespace flickport {

StreamEnd PumpStream(StreamPort& port, std::chrono::milliseconds pause)
{
    std::vector<char> buffer(kStreamBufferSize);
    // lastData starts at the loop's start, so a task that never gives data still ends as Idle once
    // kStreamIdleLimitMs has passed.
    std::uint32_t lastData = port.NowMs();
    while (!port.StopRequested()) {
        const auto n = port.Read(buffer);
        if (!n)
            return StreamEnd::TaskStopped;
        if (!port.Send(std::string_view(buffer.data(), *n)))
            return StreamEnd::SendFailed;
        if (port.ClientActive())
            return StreamEnd::ClientActive;
        if (*n > 0) {
            lastData = port.NowMs();
        } else if (port.NowMs() - lastData >= kStreamIdleLimitMs) {
            return StreamEnd::Idle;
        }
        port.Pause(pause);
    }
    return StreamEnd::StopRequested;
}

} // namespace flickport
