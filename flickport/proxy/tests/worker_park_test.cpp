#include <gtest/gtest.h>

#include <sys/socket.h>

#include <future>
#include <thread>

#include "proxy/worker_park.h"

namespace flickport {
namespace {

using namespace std::chrono_literals;

UniqueFd someSocket()
{
    return UniqueFd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
}

TEST(WorkerPark, HandsOffOnlyToAParkedWorker)
{
    WorkerPark park;
    UniqueFd fd = someSocket();
    const int raw = fd.get();
    EXPECT_FALSE(park.handOff(fd));
    EXPECT_TRUE(fd.valid()) << "a refused connection stays with the caller";

    std::stop_source stop;
    auto worker = std::async(std::launch::async, [&] { return park.next(stop.get_token(), 5000ms); });
    while (!park.handOff(fd))
        std::this_thread::sleep_for(1ms);
    const auto got = worker.get();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->get(), raw);
}

TEST(WorkerPark, ParkedWorkersLeaveOnIdleLimitStopAndClose)
{
    WorkerPark park;
    std::stop_source stop;
    EXPECT_FALSE(park.next(stop.get_token(), 10ms));

    auto stopped = std::async(std::launch::async, [&] { return park.next(stop.get_token(), 5000ms); });
    std::this_thread::sleep_for(10ms);
    stop.request_stop();
    EXPECT_FALSE(stopped.get());

    std::stop_source other;
    auto closed = std::async(std::launch::async, [&] { return park.next(other.get_token(), 5000ms); });
    std::this_thread::sleep_for(10ms);
    park.close();
    EXPECT_FALSE(closed.get());
    UniqueFd fd = someSocket();
    EXPECT_FALSE(park.handOff(fd));
}

} // namespace
} // namespace flickport
