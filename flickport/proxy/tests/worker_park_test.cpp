/*
 * Checks WorkerPark's hand-off rule and the three ways a parked worker leaves: idle limit, stop
 * request and Close().
 */
#include <gtest/gtest.h>

#include <sys/socket.h>

#include <future>
#include <thread>

#include "proxy/worker_park.h"

namespace flickport {
namespace {

using namespace std::chrono_literals;

UniqueFd SomeSocket()
{
    return UniqueFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
}

TEST(WorkerPark, HandsOffOnlyToAParkedWorker)
{
    WorkerPark park;
    UniqueFd fd = SomeSocket();
    const int raw = fd.Get();
    EXPECT_FALSE(park.HandOff(fd));
    EXPECT_TRUE(fd.Valid()) << "a refused connection stays with the caller";

    std::stop_source stop;
    auto worker = std::async(std::launch::async, [&] { return park.Next(stop.get_token(), 5000ms); });
    // Retries until the async worker has parked, since HandOff refuses any connection while no
    // worker waits.
    while (!park.HandOff(fd))
        std::this_thread::sleep_for(1ms);
    const auto got = worker.get();
    ASSERT_TRUE(got);
    // The same descriptor number shows the very connection was moved through the park.
    EXPECT_EQ(got->Get(), raw);
}

TEST(WorkerPark, ParkedWorkersLeaveOnIdleLimitStopAndClose)
{
    WorkerPark park;
    std::stop_source stop;
    // Nothing is pending, so the 10 ms idle limit alone ends the wait.
    EXPECT_FALSE(park.Next(stop.get_token(), 10ms));

    auto stopped = std::async(std::launch::async, [&] { return park.Next(stop.get_token(), 5000ms); });
    std::this_thread::sleep_for(10ms);
    stop.request_stop();
    EXPECT_FALSE(stopped.get());

    std::stop_source other;
    auto closed = std::async(std::launch::async, [&] { return park.Next(other.get_token(), 5000ms); });
    std::this_thread::sleep_for(10ms);
    park.Close();
    EXPECT_FALSE(closed.get());
    // After Close() the park refuses every hand-off.
    UniqueFd fd = SomeSocket();
    EXPECT_FALSE(park.HandOff(fd));
}

} // namespace
} // namespace flickport
