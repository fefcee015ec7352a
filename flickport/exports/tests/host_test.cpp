// Drives the library through its exports as a host does.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "exports/tests/flickport_host.h"
#include "fake/fake_download.h"
#include "sockets/tcp_listener.h"

namespace flickport {
namespace {

using testing_support::FlickportHost;

// Each test gets a scratch folder for user files, a reset fake download library and a fresh
// instance from initdll; TearDown calls destroydll so the next test starts without one.
class HostTest : public testing::Test {
protected:
    void SetUp() override
    {
        testing_support::UseScratchUserFiles("host");
        // The fake keeps its recorded calls and set answers between tests, so they are cleared
        // before initdll.
        fakedl::Reset();
        ASSERT_TRUE(host.Loaded()) << ::dlerror();
        form = host.initdll();
        ASSERT_NE(form, nullptr);
    }
    void TearDown() override { host.destroydll(); }

    FlickportHost host;
    void* form = nullptr;
};

TEST_F(HostTest, InitdllMakesOneInstance)
{
    // A second initdll while an instance exists returns the same handle instead of making another.
    EXPECT_EQ(host.initdll(), form);
}

TEST_F(HostTest, GetstatusIsAlwaysZero)
{
    EXPECT_STREQ(host.getstatus(), "0");
    host.clearurllist();
    EXPECT_STREQ(host.getstatus(), "0");
}

TEST_F(HostTest, GetstatusInfoAsksTheDownloadLibraryWithZeroThirdAndSecond)
{
    fakedl::SetStatusAnswer(0);
    // The library's answer 0 becomes -1; the first argument is not passed on, so 1 and 99 give the
    // same result.
    EXPECT_EQ(host.getstatusInfo(1, 2, 3), -1);
    EXPECT_EQ(host.getstatusInfo(99, 2, 3), -1);
    fakedl::SetStatusAnswer(7);
    EXPECT_EQ(host.getstatusInfo(1, 2, 3), 0);
    // An exception raised inside GetStatusInfo is answered with 0 and does not reach the host.
    fakedl::RaiseIn("GetStatusInfo");
    EXPECT_EQ(host.getstatusInfo(1, 2, 3), 0);
    const auto calls = fakedl::Calls();
    ASSERT_EQ(calls.size(), 4u);
    for (const auto& call : calls) {
        EXPECT_EQ(call.name, "GetStatusInfo");
        // Every call, the raising one too, reaches the library as GetStatusInfo(0, c, b): for (1,
        // 2, 3) that is 0, 3, 2.
        EXPECT_EQ(call.args, (std::vector<std::string>{"0", "3", "2"}));
    }
}

TEST_F(HostTest, BindsOfABusyPortFailAndLeaveTheProxiesStopped)
{
    // Something already listens on the port on every address.
    TcpListener busy;
    ASSERT_TRUE(busy.BindEphemeral("0.0.0.0") && busy.Listen());
    const std::string port = std::to_string(busy.LocalPort());
    EXPECT_EQ(host.binddll(port.c_str()), 0);
    EXPECT_EQ(host.binddllT(port.c_str()), 0);
    EXPECT_EQ(host.binddllT2(port.c_str()), 0);
    // With nothing started, stopT and stopT2 still answer 0 and can be repeated.
    EXPECT_EQ(host.stopT(), 0);
    EXPECT_EQ(host.stopT(), 0);
    EXPECT_EQ(host.stopT2(), 0);
    EXPECT_EQ(host.stopT2(), 0);
}

TEST_F(HostTest, SettersAcceptProceduresAndNull)
{
    // The unary plus turns each captureless lambda into a plain function pointer of the procedure
    // type the setter takes.
    host.setoutdll(+[](void*, const char*) {});
    host.settrueoutdll(+[](void*, const char*) {});
    host.setoutdllT(+[](std::uint32_t, const char*) {});
    host.setoutdll(nullptr);
    host.settrueoutdll(nullptr);
    host.setoutdllT(nullptr);
    host.setguidT("token-1");
    // A null guid is accepted as well.
    host.setguidT2(nullptr);
    EXPECT_EQ(host.clearurllist(), 1);
}

TEST_F(HostTest, StartdllIsStartdllexWithEmptyTexts)
{
    // startdll forwards to startdllex with three empty texts, so both answer the same page handle.
    EXPECT_EQ(host.startdll("about:blank"), host.startdllex("about:blank", "", "", ""));
}

// Before initdll and again after destroydll.
void ExpectNothingDone(const FlickportHost& host)
{
    // Without an instance every export answers its neutral value (0, null or "0"), and the fake
    // download library records no call, although its answer of 0 would otherwise make
    // getstatusInfo give -1.
    fakedl::Reset();
    fakedl::SetStatusAnswer(0);
    EXPECT_EQ(host.binddll("1"), 0);
    EXPECT_EQ(host.startdll("x"), nullptr);
    ASSERT_NE(host.getstatus(), nullptr);
    EXPECT_STREQ(host.getstatus(), "0");
    EXPECT_EQ(host.getstatusInfo(1, 2, 3), 0);
    EXPECT_EQ(host.clearurllist(), 0);
    EXPECT_EQ(host.stopT(), 0);
    EXPECT_TRUE(fakedl::Calls().empty()) << "the download library is not asked";
}

TEST(HostWithoutInstance, ExportsWithoutAnInstanceDoNothing)
{
    FlickportHost host;
    ASSERT_TRUE(host.Loaded());
    {
        SCOPED_TRACE("before initdll");
        ExpectNothingDone(host);
    }
    // A destroydll without an instance is accepted; the later initdll and destroydll leave the
    // library with no instance again.
    host.destroydll();
    testing_support::UseScratchUserFiles("host-none");
    ASSERT_NE(host.initdll(), nullptr);
    host.destroydll();
    SCOPED_TRACE("after destroydll");
    ExpectNothingDone(host);
}

} // namespace
} // namespace flickport
