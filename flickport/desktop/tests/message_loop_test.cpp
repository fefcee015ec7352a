/*
 * Exercises MessageLoop from outside its thread, where each window is a handler run on the loop
 * thread. Messages reach it through PostMessage, SetTimer and nested ProcessMessages. Handlers
 * record into a shared Inbox that the test thread waits on, which also makes their other writes
 * visible once the wait returns.
 */
#include "desktop/message_loop.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace flickport {
namespace {

// Collects what a window received and lets the test wait for a count.
class Inbox {
public:
    void Add(const Message& m)
    {
        {
            std::lock_guard lock(mutex_);
            received_.push_back(m);
        }
        changed_.notify_all();
    }
    std::vector<Message> WaitFor(std::size_t count)
    {
        std::unique_lock lock(mutex_);
        // Gives up after ten seconds and returns what arrived, so a lost message shows as a failed
        // size check rather than a hung test.
        changed_.wait_for(lock, std::chrono::seconds(10), [&] { return received_.size() >= count; });
        return received_;
    }
    std::size_t Count()
    {
        std::lock_guard lock(mutex_);
        return received_.size();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<Message> received_;
};

class MessageLoopTest : public testing::Test {
protected:
    void SetUp() override { loop.Start(); }
    Inbox inbox; // outlives the loop, whose handlers write to it
    MessageLoop loop;
};

TEST_F(MessageLoopTest, MessagesFromManyThreadsArriveOnTheLoopThreadInEachSendersOrder)
{
    std::thread::id handlerThread;
    const auto window = loop.CreateWindow([&](const Message& m) {
        handlerThread = std::this_thread::get_id();
        EXPECT_TRUE(loop.OnLoopThread());
        inbox.Add(m);
    });
    std::vector<std::thread> senders;
    for (std::uintptr_t s = 0; s < 4; ++s) {
        senders.emplace_back([&, s] {
            for (std::intptr_t i = 0; i < 50; ++i)
                loop.PostMessage(window, WM_USER + 1, s, i);
        });
    }
    for (auto& t : senders)
        t.join();
    const auto received = inbox.WaitFor(200);
    ASSERT_EQ(received.size(), 200u);
    // Each sender puts its index in wparam and numbers its messages 0 to 49 in lparam, so only
    // order within one sender is checked; senders may interleave freely.
    std::vector<std::intptr_t> last(4, -1);
    for (const auto& m : received) {
        EXPECT_EQ(m.msg, WM_USER + 1);
        EXPECT_EQ(m.lparam, last[m.wparam] + 1);
        last[m.wparam] = m.lparam;
    }
    // handlerThread was written before the handler's last Add, and WaitFor took that same mutex,
    // so the value is visible here.
    EXPECT_NE(handlerThread, std::this_thread::get_id());
    EXPECT_FALSE(loop.OnLoopThread());
}

TEST_F(MessageLoopTest, PostingToAMissingWindowOrAStoppedLoopFails)
{
    EXPECT_FALSE(loop.PostMessage(999, WM_USER));
    const auto window = loop.CreateWindow([&](const Message& m) { inbox.Add(m); });
    loop.Stop();
    EXPECT_FALSE(loop.IsRunning());
    EXPECT_FALSE(loop.PostMessage(window, WM_USER));
    EXPECT_FALSE(loop.SetTimer(window, 1, 10));
}

TEST_F(MessageLoopTest, TimerFiresRepeatedlyUntilKilled)
{
    const auto window = loop.CreateWindow([&](const Message& m) {
        // On the third timer message two are already recorded, so the timer is killed then and
        // that message is still added; the later KillTimer finds nothing to kill.
        if (inbox.Count() == 2)
            loop.KillTimer(m.window, m.wparam);
        inbox.Add(m);
    });
    ASSERT_TRUE(loop.SetTimer(window, 7, 1));
    const auto received = inbox.WaitFor(3);
    ASSERT_EQ(received.size(), 3u);
    for (const auto& m : received) {
        EXPECT_EQ(m.msg, WM_TIMER);
        EXPECT_EQ(m.wparam, 7u);
    }
    EXPECT_FALSE(loop.KillTimer(window, 7));
}

TEST_F(MessageLoopTest, SettingATimerAgainRestartsItsCount)
{
    const auto window = loop.CreateWindow([&](const Message& m) { inbox.Add(m); });
    ASSERT_TRUE(loop.SetTimer(window, 1, 3600 * 1000));
    // Had the 3,600,000 count stayed, no message would come within WaitFor's ten seconds.
    ASSERT_TRUE(loop.SetTimer(window, 1, 1)); // the long count is replaced
    EXPECT_GE(inbox.WaitFor(1).size(), 1u);
}

TEST_F(MessageLoopTest, DestroyedWindowGetsNothingMore)
{
    std::mutex gate;
    // Holding gate makes the blocker's handler wait, so the loop thread is stuck while the
    // window's message and timer queue up and the window is destroyed.
    std::unique_lock hold(gate);
    const auto blocker = loop.CreateWindow([&](const Message&) { std::lock_guard wait(gate); });
    const auto window = loop.CreateWindow([&](const Message& m) { inbox.Add(m); });
    loop.PostMessage(blocker, WM_USER);
    loop.PostMessage(window, WM_USER);
    loop.SetTimer(window, 1, 1);
    loop.DestroyWindow(window);
    hold.unlock();
    const auto marker = loop.CreateWindow([&](const Message& m) { inbox.Add(m); });
    loop.PostMessage(marker, WM_USER + 5);
    // The marker is posted last, so any delivery to the destroyed window would have arrived before
    // it.
    const auto received = inbox.WaitFor(1);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].window, marker);
}

TEST_F(MessageLoopTest, ProcessMessagesRunsPendingMessagesInsideAHandler)
{
    std::vector<int> order;
    WindowHandle window = 0;
    window = loop.CreateWindow([&](const Message& m) {
        if (m.msg == WM_USER + 1) {
            order.push_back(1);
            loop.PostMessage(window, WM_USER + 2);
            loop.ProcessMessages();
            order.push_back(3);
            inbox.Add(m);
        } else {
            order.push_back(2);
        }
    });
    loop.PostMessage(window, WM_USER + 1);
    inbox.WaitFor(1);
    // The 2 in the middle shows the nested ProcessMessages dispatched the posted message before
    // the outer handler went on.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(MessageLoopTest, AThrowingHandlerDoesNotEndTheLoop)
{
    const auto bad = loop.CreateWindow([](const Message&) { throw std::runtime_error("x"); });
    const auto good = loop.CreateWindow([&](const Message& m) { inbox.Add(m); });
    loop.PostMessage(bad, WM_USER);
    loop.PostMessage(good, WM_USER);
    // The good window's message still arrives after the exception from bad.
    EXPECT_EQ(inbox.WaitFor(1).size(), 1u);
}

TEST(MessageLoopStop, StopFromInsideAHandlerDoesNotDeadlock)
{
    MessageLoop loop;
    loop.Start();
    std::atomic<bool> ran{false};
    const auto window = loop.CreateWindow([&](const Message&) {
        // Stop called on the loop thread itself must return; the second Stop below, from the test
        // thread, must then also return.
        loop.Stop();
        ran = true;
    });
    loop.PostMessage(window, WM_USER);
    while (!ran)
        std::this_thread::yield();
    loop.Stop();
    EXPECT_FALSE(loop.IsRunning());
}

} // namespace
} // namespace flickport
