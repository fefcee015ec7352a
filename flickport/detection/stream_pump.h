// The loop that passes a download task's data to a client, one buffer a pass.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace flickport {

// What the loop needs from the task, the client and the worker.
class StreamPort {
public:
    virtual ~StreamPort() = default;
    // Bytes read into buffer (0: nothing yet), or nullopt once the task stopped.
    virtual std::optional<std::size_t> Read(std::span<char> buffer) = 0;
    virtual bool Send(std::string_view bytes) = 0;
    // The client sent something or closed the connection.
    virtual bool ClientActive() = 0;
    virtual bool StopRequested() = 0;
    virtual void Pause(std::chrono::milliseconds duration) = 0;
    virtual std::uint32_t NowMs() = 0;
};

inline constexpr std::size_t kStreamBufferSize = 65536;
// A task that keeps answering "nothing yet" this long ends the stream.
inline constexpr std::uint32_t kStreamIdleLimitMs = 120000;

enum class StreamEnd { TaskStopped, SendFailed, ClientActive, StopRequested, Idle };

// Reads at most kStreamBufferSize bytes a pass and pauses after each pass, so
// the pause caps the rate.
StreamEnd PumpStream(StreamPort& port, std::chrono::milliseconds pause);

} // namespace flickport
