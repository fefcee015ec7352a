#include "base/thread_group.h"

#include <gtest/gtest.h>

#include <signal.h>

#include <atomic>
#include <thread>

namespace flickport {
namespace {

// Checks ThreadGroup: a stop request reaches running bodies, WaitIdle is bounded and skips the
// calling group thread, Spawn refuses after a stop, a throwing body ends only its own thread,
// group threads block SIGPIPE, and CurrentThreadId equals gettid.
TEST(ThreadGroupTest, StopRequestReachesRunningThreadsAndWaitSeesThemEnd)
{
    ThreadGroup group;
    std::atomic<int> started{0};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(group.Spawn([&](std::stop_token token) {
            ++started;
            while (!token.stop_requested())
                std::this_thread::yield();
        }));
    }
    // Waiting until all three bodies have started makes Running() count exactly three.
    while (started < 3)
        std::this_thread::yield();
    EXPECT_EQ(group.Running(), 3u);
    group.RequestStop();
    EXPECT_TRUE(group.WaitIdle(std::chrono::seconds(10)));
    EXPECT_EQ(group.Running(), 0u);
    // After RequestStop, Spawn refuses without starting anything.
    EXPECT_FALSE(group.Spawn([](std::stop_token) {}));
}

TEST(ThreadGroupTest, WaitIsBoundedWhenAThreadIgnoresTheRequest)
{
    ThreadGroup group;
    std::atomic<bool> release{false};
    group.Spawn([&](std::stop_token) {
        while (!release)
            std::this_thread::yield();
    });
    group.RequestStop();
    // The wait times out while the body ignores its token. WaitIdle never ends a thread itself.
    EXPECT_FALSE(group.WaitIdle(std::chrono::milliseconds(1)));
    release = true;
    EXPECT_TRUE(group.WaitIdle(std::chrono::seconds(10)));
}

TEST(ThreadGroupTest, AThreadOfTheGroupDoesNotWaitForItself)
{
    ThreadGroup group;
    std::atomic<int> answer{-1};
    group.Spawn([&](std::stop_token) {
        // Here the waiter is itself the group's only thread. The predicate sees running 1 and one
        // started id equal to its own, so the wait succeeds at once.
        group.RequestStop();
        answer = group.WaitIdle(std::chrono::seconds(10)) ? 1 : 0;
    });
    EXPECT_TRUE(group.WaitIdle(std::chrono::seconds(10)));
    EXPECT_EQ(answer, 1);
}

TEST(ThreadGroupTest, AThrowingBodyEndsOnlyItsThread)
{
    ThreadGroup group;
    // The exception is caught inside the thread, and running is still lowered, so the wait ends.
    group.Spawn([](std::stop_token) { throw std::runtime_error("x"); });
    EXPECT_TRUE(group.WaitIdle(std::chrono::seconds(10)));
}

TEST(ThreadGroupTest, LibraryThreadsBlockSigpipe)
{
    ThreadGroup group;
    std::atomic<int> blocked{-1};
    group.Spawn([&](std::stop_token) {
        sigset_t set;
        // A null new set only reads the thread's current mask.
        pthread_sigmask(SIG_BLOCK, nullptr, &set);
        blocked = sigismember(&set, SIGPIPE);
    });
    ASSERT_TRUE(group.WaitIdle(std::chrono::seconds(10)));
    EXPECT_EQ(blocked, 1);
}

TEST(ThreadGroupTest, ThreadIdIsTheSystemIdentifier)
{
    EXPECT_EQ(CurrentThreadId(), static_cast<std::uint32_t>(::gettid()));
}

} // namespace
} // namespace flickport
