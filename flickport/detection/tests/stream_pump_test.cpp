/*
 * Drives PumpStream through ScriptedPort. The port hands out scripted reads, records sends and
 * pauses, and moves its clock only by each pause. That lets every ending rule and the idle timing
 * be checked without sockets or real waiting.
 */
#include "detection/stream_pump.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

namespace flickport {
namespace {

// A scripted task and client: each read takes the next step; time moves only
// by the loop's pauses.
class ScriptedPort : public StreamPort {
public:
    // A step is bytes to hand out, "" for nothing yet, or nullopt for a stop.
    std::deque<std::optional<std::string>> reads;
    // -1 means never: the client stays quiet and no stop is requested.
    int clientActiveAfterSends = -1;
    int stopAfterPauses = -1;
    bool sendFails = false;

    std::string sent;
    int sends = 0;
    std::vector<std::chrono::milliseconds> pauses;
    // This is 67296 ms before the 32-bit wrap, so the 120 s idle window crosses the wrap and the
    // idle tests also check the unsigned difference.
    std::uint32_t now = 4294900000u; // near the wrap of the 32-bit tick

    std::optional<std::size_t> Read(std::span<char> buffer) override
    {
        // An empty script answers 0, meaning "nothing yet", for ever; this is what lets the idle
        // tests run out.
        if (reads.empty())
            return 0;
        auto step = reads.front();
        reads.pop_front();
        if (!step)
            return std::nullopt;
        // A step longer than the buffer is cut, and the rest is dropped rather than carried over
        // to the next read.
        const std::size_t n = std::min(step->size(), buffer.size());
        std::copy_n(step->begin(), n, buffer.begin());
        return n;
    }
    bool Send(std::string_view bytes) override
    {
        if (sendFails)
            return false;
        sent += bytes;
        ++sends;
        return true;
    }
    // The client counts as active once sends reaches the given number; with 2, the loop ends right
    // after the second pass's send.
    bool ClientActive() override { return clientActiveAfterSends >= 0 && sends >= clientActiveAfterSends; }
    bool StopRequested() override { return stopAfterPauses >= 0 && static_cast<int>(pauses.size()) >= stopAfterPauses; }
    void Pause(std::chrono::milliseconds duration) override
    {
        pauses.push_back(duration);
        now += static_cast<std::uint32_t>(duration.count());
    }
    std::uint32_t NowMs() override { return now; }
};

using std::chrono::milliseconds;

TEST(PumpStream, PassesDataInOrderUntilTaskStops)
{
    ScriptedPort port;
    // "" is a pass without data that still pauses. nullopt ends the loop before "never" is read,
    // which leaves three pauses: after "abc", after "" and after "def".
    port.reads = {std::string("abc"), std::string(""), std::string("def"), std::nullopt, std::string("never")};
    EXPECT_EQ(PumpStream(port, milliseconds(200)), StreamEnd::TaskStopped);
    EXPECT_EQ(port.sent, "abcdef");
    EXPECT_EQ(port.pauses, std::vector<milliseconds>(3, milliseconds(200)));
}

TEST(PumpStream, ReadsAtMostOneBufferPerPass)
{
    ScriptedPort port;
    port.reads = {std::string(kStreamBufferSize + 10, 'v'), std::nullopt};
    PumpStream(port, milliseconds(100));
    EXPECT_EQ(port.sent.size(), kStreamBufferSize);
    // A single pause proves a single pass; the 10 extra bytes were dropped by the scripted read,
    // not read in a second pass.
    EXPECT_EQ(port.pauses, std::vector<milliseconds>{milliseconds(100)});
}

TEST(PumpStream, EndsOnClientActivity)
{
    ScriptedPort port;
    port.reads = {std::string("a"), std::string("b"), std::string("c")};
    port.clientActiveAfterSends = 2;
    EXPECT_EQ(PumpStream(port, milliseconds(200)), StreamEnd::ClientActive);
    EXPECT_EQ(port.sent, "ab");
}

TEST(PumpStream, EndsOnSendFailureAndStopRequest)
{
    ScriptedPort failing;
    failing.reads = {std::string("a")};
    failing.sendFails = true;
    EXPECT_EQ(PumpStream(failing, milliseconds(200)), StreamEnd::SendFailed);

    ScriptedPort stopped;
    stopped.reads = {std::string("a"), std::string("b")};
    stopped.stopAfterPauses = 1;
    // Stop is checked at the top of the loop. After the first pass's pause the pause count reaches
    // 1, so "b" is never read.
    EXPECT_EQ(PumpStream(stopped, milliseconds(200)), StreamEnd::StopRequested);
    EXPECT_EQ(stopped.sent, "a");
}

TEST(PumpStream, IdleTaskEndsAfterTwoMinutesWithoutData)
{
    ScriptedPort port;
    port.reads = {std::string("first")}; // then "nothing yet" for ever
    // The pause after "first" and 599 empty passes bring the clock 120000 ms past the data. The
    // next pass returns Idle before pausing, which leaves 600 pauses.
    EXPECT_EQ(PumpStream(port, milliseconds(200)), StreamEnd::Idle);
    EXPECT_EQ(port.sent, "first");
    // 600 passes of 200 ms after the data make 120 s.
    EXPECT_EQ(port.pauses.size(), 600u);
}

TEST(PumpStream, DataRestartsTheIdleCount)
{
    ScriptedPort port;
    // 599 empty passes from the start bring the clock to 119800 ms, just short of the limit.
    // "late" then resets lastData, and 600 more pauses follow as in the previous test.
    port.reads.assign(599, std::string(""));
    port.reads.push_back(std::string("late"));
    EXPECT_EQ(PumpStream(port, milliseconds(200)), StreamEnd::Idle);
    EXPECT_EQ(port.sent, "late");
    EXPECT_EQ(port.pauses.size(), 599u + 600u);
}

} // namespace
} // namespace flickport
