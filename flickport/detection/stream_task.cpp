/*
 * Connects PumpStream to a real connection and download task. StreamTask drops the upstream
 * socket, writes the head, then hands a TaskStreamPort to the pump. That port reads through the
 * task, writes to the client socket, polls the client with a zero wait and sleeps between passes.
 */
#include "detection/stream_task.h"

#include <thread>

#include "base/tick.h"

namespace flickport {
namespace {

class TaskStreamPort final : public StreamPort {
public:
    TaskStreamPort(RelayConnection& conn, TFLVSocket& task) : conn_(conn), task_(task) {}

    std::optional<std::size_t> Read(std::span<char> buffer) override
    {
        // The connection's timeout, in milliseconds, is passed to ReadData as its wait.
        const auto timeout = static_cast<std::int32_t>(conn_.Timeout().count());
        const std::int32_t n = task_.ReadData(buffer.data(), static_cast<std::int32_t>(buffer.size()), timeout);
        // A nonzero task status after the read ends the stream, even if bytes came with that read.
        // A negative count with status 0 is treated as "nothing yet".
        if (task_.status != 0)
            return std::nullopt;
        return static_cast<std::size_t>(n < 0 ? 0 : n);
    }
    // An empty pass sends nothing and counts as success, so a quiet task does not end the stream
    // as SendFailed.
    bool Send(std::string_view bytes) override { return bytes.empty() || conn_.Client().SendAll(bytes); }
    // A zero wait only polls the socket; readable here means the client sent bytes or closed.
    bool ClientActive() override { return conn_.Client().WaitReadable(Millis(0)); }
    bool StopRequested() override { return conn_.StopRequested(); }
    void Pause(std::chrono::milliseconds duration) override { std::this_thread::sleep_for(duration); }
    std::uint32_t NowMs() override { return GetTickCount(); }

private:
    RelayConnection& conn_;
    TFLVSocket& task_;
};

} // namespace

StreamEnd StreamTask(RelayConnection& conn, TFLVSocket& task, const std::string& head, std::chrono::milliseconds pause)
{
    conn.CloseUpstream();
    if (!conn.Client().SendAll(head))
        return StreamEnd::SendFailed;
    TaskStreamPort port(conn, task);
    return PumpStream(port, pause);
}

} // namespace flickport
