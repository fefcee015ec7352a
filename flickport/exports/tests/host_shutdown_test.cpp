// destroydll while the library calls the host: it returns, and nothing of
// the host is called afterwards. The calls come from the address-list
// threads of pages started with a list of ready video addresses.

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <thread>
#include <utility>

#include "exports/tests/flickport_host.h"
#include "resolvers/ku6_site.h"
#include "resolvers/site_hosts.h"
#include "testing/fake_origin.h"
#include "testing/loopback_client.h"
#include "testing/unanswered_port.h"

namespace flickport {
namespace {

using testing_support::FlickportHost;

std::atomic<int> g_calls{0};
std::atomic<bool> g_destroyed{false};
std::atomic<int> g_late{0};

void FLICKPORT_STDCALL HostProc(void*, const char*)
{
    if (g_destroyed)
        ++g_late;
    ++g_calls;
    std::this_thread::sleep_for(std::chrono::microseconds(200));
}

void FLICKPORT_STDCALL HostProcT(std::uint32_t, const char*)
{
    HostProc(nullptr, nullptr);
}

std::string AddressList(int page, int count)
{
    std::string list = std::to_string(count) + '\x03';
    for (int i = 0; i < count; ++i)
        list += "http://127.0.0.1:9/" + std::to_string(page) + "/" + std::to_string(i) + ".flv" + '\x03';
    return list;
}

TEST(HostShutdownTest, DestroydllWhileCallbacksRunLeavesNoneAfterIt)
{
    testing_support::UseScratchUserFiles("host-stop");

    FlickportHost host;
    ASSERT_TRUE(host.Loaded()) << ::dlerror();
    ASSERT_NE(host.initdll(), nullptr);
    host.setoutdll(HostProc);
    host.settrueoutdll(HostProc);
    host.setoutdllT(HostProcT);
    for (int page = 0; page < 20; ++page)
        host.startdllex("about:blank", AddressList(page, 200).c_str(), "", "");
    while (g_calls < 50)
        std::this_thread::yield();

    host.destroydll();
    g_destroyed = true;
    const int atReturn = g_calls;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(g_late, 0);
    EXPECT_EQ(g_calls, atReturn);
}

const FlickportHost* g_host = nullptr;
std::atomic<int> g_inside{0};
std::atomic<bool> g_returned{false};

void FLICKPORT_STDCALL DestroyFromInside(void*, const char*)
{
    if (g_inside++ == 0) {
        g_host->destroydll();
        g_returned = true;
    }
}

TEST(HostShutdownTest, DestroydllFromInsideACallbackReturnsIntoIt)
{
    testing_support::UseScratchUserFiles("host-inside");
    FlickportHost host;
    ASSERT_TRUE(host.Loaded()) << ::dlerror();
    g_host = &host;
    ASSERT_NE(host.initdll(), nullptr);
    host.setoutdll(DestroyFromInside);
    host.startdllex("about:blank", AddressList(0, 50).c_str(), "", "");
    while (!g_returned)
        std::this_thread::yield();
    EXPECT_EQ(g_inside, 1);
    // A new instance frees the one shut down from inside; it works as before.
    ASSERT_NE(host.initdll(), nullptr);
    EXPECT_STREQ(host.getstatus(), "0");
    host.destroydll();
    EXPECT_EQ(g_inside, 1);
}

std::size_t EntriesOf(const char* folder)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

// The process's threads and open descriptors.
std::pair<std::size_t, std::size_t> ThreadsAndFds()
{
    return {EntriesOf("/proc/self/task"), EntriesOf("/proc/self/fd")};
}

// The count to compare with after destroydll. A sanitizer starts a helper
// thread of its own with the process's first thread; that happens first.
std::pair<std::size_t, std::size_t> ThreadsAndFdsBeforeInitdll()
{
    std::thread([] {}).join();
    return ThreadsAndFds();
}

// destroydll returns without waiting out a library thread.
void DestroyAtOnce(const FlickportHost& host)
{
    const auto started = std::chrono::steady_clock::now();
    host.destroydll();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << "destroydll waited for a thread";
}

// Within a second of destroydll the process has the threads and descriptors
// it had before initdll.
void ExpectNothingLeftBehind(const std::pair<std::size_t, std::size_t>& before)
{
    const auto settled = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    while (ThreadsAndFds() != before && std::chrono::steady_clock::now() < settled)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(ThreadsAndFds(), before) << "(threads, descriptors) before initdll and after destroydll";
}

// A page whose browser fetch and resolver (a video-site page that is its own
// service) both wait for a server that never answers: destroydll stops both
// at once, and no thread or socket of the library stays behind.
TEST(HostShutdownTest, DestroydllEndsWaitsForASilentServer)
{
    testing_support::UseScratchUserFiles("host-silent");
    std::atomic<int> heads{0};
    fakes::FakeOrigin silent([&](TcpSocket& s) {
        for (auto line = s.ReceiveLine(); line; line = s.ReceiveLine())
            if (line->empty()) {
                ++heads;
                s.WaitReadable(std::chrono::seconds(60)); // until the library closes
                return;
            }
    });
    FlickportHost host;
    ASSERT_TRUE(host.Loaded()) << ::dlerror();
    const auto before = ThreadsAndFdsBeforeInitdll();

    ASSERT_NE(host.initdll(), nullptr);
    const std::string page = silent.Url("/show?http://" + DefaultSiteHosts().Of<Ku6Hosts>().video + "/special/");
    host.startdll(page.c_str());
    const auto asked = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (heads < 2 && std::chrono::steady_clock::now() < asked)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_EQ(heads, 2) << "the browser and the resolver both ask the page";

    DestroyAtOnce(host);
    ExpectNothingLeftBehind(before);
}

// A request through the main proxy to a server that never answers its
// connect: destroydll ends the connect at once, and no worker stays behind.
TEST(HostShutdownTest, DestroydllEndsAProxyConnectToASilentServer)
{
    const fakes::UnansweredPort unanswered;
    if (!unanswered.Silent())
        GTEST_SKIP() << "this kernel completes connects past a full accept queue";
    testing_support::UseScratchUserFiles("host-connect");
    FlickportHost host;
    ASSERT_TRUE(host.Loaded()) << ::dlerror();
    const auto before = ThreadsAndFdsBeforeInitdll();

    ASSERT_NE(host.initdll(), nullptr);
    const std::string port = fakes::FreePortText();
    ASSERT_EQ(host.binddll(port.c_str()), 1);
    {
        TcpSocket client;
        ASSERT_TRUE(client.Connect("127.0.0.1", static_cast<std::uint16_t>(std::stoi(port))));
        ASSERT_TRUE(client.SendAll("GET http://127.0.0.1:" + std::to_string(unanswered.Port()) +
                                   "/clip.flv HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n"));
        std::this_thread::sleep_for(std::chrono::milliseconds(200)); // the worker is in its connect by now

        DestroyAtOnce(host);
    }
    ExpectNothingLeftBehind(before);
}

} // namespace
} // namespace flickport
