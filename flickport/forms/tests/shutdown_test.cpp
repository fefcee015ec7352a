// Shutting down while library threads register videos and call the host:
// Destroy returns, no callback starts afterwards, and a thread that ignores
// the stop request still only touches memory it shares.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/register_url.h"
#include "forms/proxy_form.h"
#include "testing/fake_parts.h"

namespace flickport {
namespace {

// These are shared with every thread the tests spawn, and SetUp resets them because they outlive
// each test. g_callbacks counts host callbacks, and g_lateCalls counts those that begin once
// g_afterDestroy is set after Destroy returns.
std::atomic<int> g_callbacks{0};
std::atomic<bool> g_afterDestroy{false};
std::atomic<int> g_lateCalls{0};

// Installed as both out procs; the yield widens the window in which Destroy could meet a running
// callback.
void FLICKPORT_STDCALL Count(void*, const char*)
{
    if (g_afterDestroy)
        ++g_lateCalls;
    ++g_callbacks;
    std::this_thread::yield();
}

// Locks the weak owner anew each round, so the worker never keeps the form alive between
// registrations; i % 50 makes each worker repeat its 50 URLs.
void RegisterUntilStopped(std::weak_ptr<TproxyForm> owner, std::stop_token stop, int worker)
{
    for (int i = 0; !stop.stop_requested(); ++i) {
        const auto form = owner.lock();
        if (!form)
            return;
        RegisterUrl(*form, "", "", "http://v/" + std::to_string(worker) + "/" + std::to_string(i % 50), 0, i);
    }
}

class ShutdownTest : public testing::Test {
protected:
    void SetUp() override
    {
        g_callbacks = 0;
        g_afterDestroy = false;
        g_lateCalls = 0;
        form = TproxyForm::Create(frame.Parts());
        form->SetOutProc(Count);
        form->SetTrueOutProc(Count);
    }

    void WaitForCallbacks(int count)
    {
        while (g_callbacks < count)
            std::this_thread::yield();
    }

    testing_support::FakeFrame frame{testing_support::ScratchFolder("shutdown")};
    std::shared_ptr<TproxyForm> form;
};

TEST_F(ShutdownTest, NoCallbackRunsAfterDestroyReturns)
{
    for (int w = 0; w < 4; ++w)
        ASSERT_TRUE(form->threads.Spawn(
            [owner = std::weak_ptr(form), w](std::stop_token stop) { RegisterUntilStopped(owner, stop, w); }));
    // Waits until the workers are mid-run, so Destroy races them.
    WaitForCallbacks(200);
    form->Destroy();
    g_afterDestroy = true;
    // Destroy leaves no spawned thread running.
    EXPECT_EQ(form->threads.Running(), 0u);
    EXPECT_EQ(g_lateCalls, 0);
    EXPECT_EQ(form->Videos()->Count(), 0u);
    form.reset();
}

TEST_F(ShutdownTest, AThreadThatIgnoresTheStopOutlivesTheFormSafely)
{
    auto held = std::make_shared<std::atomic<bool>>(false);
    auto release = std::make_shared<std::atomic<bool>>(false);
    // The lambda copies the shared_ptr, so this thread keeps the form alive past the test's reset,
    // and it never reads its stop token.
    form->threads.Spawn([form = form, held, release](std::stop_token) mutable {
        // Holds the form as a worker holds what it uses, ignoring the stop.
        *held = true;
        while (!*release)
            RegisterUrl(*form, "", "", "http://v/late", 0, 0);
        form->Videos()->Add();
        form.reset();
    });
    while (!*held)
        std::this_thread::yield();
    WaitForCallbacks(1);
    // Must return although the thread above never stops by itself.
    form->Destroy();
    g_afterDestroy = true;
    form.reset(); // the thread now holds the last reference
    *release = true;
    // Though the thread keeps calling RegisterUrl after Destroy, no callback may start.
    EXPECT_EQ(g_lateCalls, 0);
}

TEST_F(ShutdownTest, DestroyOnTheWindowThreadStopsTheLoopWithoutWaitingForItself)
{
    std::atomic<bool> done{false};
    // The handler runs on the loop's own thread, so Destroy there must end the loop without
    // joining that thread.
    const auto window = form->messageloop.CreateWindow([&](const Message&) {
        form->Destroy();
        done = true;
    });
    form->messageloop.PostMessage(window, WM_USER);
    while (!done)
        std::this_thread::yield();
    EXPECT_FALSE(form->messageloop.IsRunning());
    EXPECT_TRUE(form->CallbacksClosed());
    form.reset(); // freed from outside, as destroydll arranges
}

TEST_F(ShutdownTest, DestroyIsIdempotent)
{
    form->Destroy();
    form->Destroy();
    EXPECT_FALSE(form->messageloop.IsRunning());
}

} // namespace
} // namespace flickport
