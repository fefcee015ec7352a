/*
 * Tests CallbackSlot and its CallbackGate with plain function procedures that report through
 * globals: one counts calls, one throws, one spins until released, and one closes the gate from
 * inside a call. Before each test the fixture resets the globals, and each test gets a fresh gate
 * and slot.
 */
#include "core/callbacks.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>

namespace flickport {
namespace {

std::atomic<int> g_calls{0};
std::atomic<bool> g_release{false};
std::atomic<bool> g_entered{false};

void FLICKPORT_STDCALL Counting(void*, const char*)
{
    ++g_calls;
}

void FLICKPORT_STDCALL Throwing(void*, const char*)
{
    ++g_calls;
    throw std::runtime_error("host failure");
}

void FLICKPORT_STDCALL Blocking(void*, const char*)
{
    g_entered = true;
    // Spinning keeps the call inside the gate until the test sets g_release.
    while (!g_release)
        std::this_thread::yield();
    ++g_calls;
}

class CallbackSlotTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_calls = 0;
        g_release = false;
        g_entered = false;
    }
    CallbackGate gate;
    CallbackSlot<TOutProc> slot{gate};
};

TEST_F(CallbackSlotTest, CallsOnlyWhenSet)
{
    EXPECT_FALSE(slot.Call(nullptr, "x"));
    slot.Set(Counting);
    EXPECT_TRUE(slot.IsSet());
    EXPECT_TRUE(slot.Call(nullptr, "x"));
    slot.Set(nullptr);
    EXPECT_FALSE(slot.Call(nullptr, "x"));
    EXPECT_EQ(g_calls, 1);
}

TEST_F(CallbackSlotTest, SwallowsWhatTheHostThrows)
{
    slot.Set(Throwing);
    EXPECT_TRUE(slot.Call(nullptr, "x"));
    EXPECT_TRUE(slot.Call(nullptr, "x"));
    EXPECT_EQ(g_calls, 2);
}

TEST_F(CallbackSlotTest, ClosingWaitsForRunningCallsAndAdmitsNoMore)
{
    slot.Set(Blocking);
    auto running = std::async(std::launch::async, [&] { return slot.Call(nullptr, "x"); });
    // Close must start only after the call is inside; otherwise it would close an empty gate and
    // the call would be refused.
    while (!g_entered)
        std::this_thread::yield();
    auto closing = std::async(std::launch::async, [&] { gate.Close(); });
    // Close still waiting after 50 ms shows that it blocks on the running call.
    EXPECT_EQ(closing.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    g_release = true;
    closing.get();
    EXPECT_TRUE(running.get());
    EXPECT_EQ(g_calls, 1);
    EXPECT_FALSE(slot.Call(nullptr, "x"));
    EXPECT_EQ(g_calls, 1);
}

CallbackGate* g_gate = nullptr;
void FLICKPORT_STDCALL ClosingFromInside(void*, const char*)
{
    // Close runs on the thread that is inside the gate, so it returns instead of waiting for
    // itself.
    g_gate->Close();
    ++g_calls;
}

TEST_F(CallbackSlotTest, ClosingFromInsideACallbackDoesNotWaitForItself)
{
    g_gate = &gate;
    slot.Set(ClosingFromInside);
    EXPECT_TRUE(slot.Call(nullptr, "x"));
    EXPECT_TRUE(gate.IsClosed());
    EXPECT_EQ(g_calls, 1);
}

} // namespace
} // namespace flickport
