// The library as a host loads it, with the real download library beside it:
// a video found by the main proxy reaches the host's callbacks and plays
// from the local address the host was given.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "detection/stream_head.h"
#include "exports/tests/flickport_host.h"
#include "exports/tests/support/video_proxy_fixture.h"

namespace flickport {
namespace {

using testing_support::FlickportHost;
using testing_support::HostRecorder;
using testing_support::ProxyExchange;

// Loads the library through FlickportHost, wires the recorder's two callbacks, and after each test
// destroys the library and removes the scratch folder.
class HostRealDownloadTest : public ::testing::Test {
protected:
    // The environment is set before initdll so that registry and cache land in the scratch folder;
    // the recorder is static and keeps calls across tests, so it is cleared here.
    void SetUp() override
    {
        ::setenv("FLICKPORT_REGISTRY_FILE", (scratch / "registry").c_str(), 1);
        ::setenv("FLICKPORT_CACHE_DIR", (scratch / "cache").c_str(), 1);
        HostRecorder::Reset();
        ASSERT_TRUE(host.Loaded()) << ::dlerror();
        ASSERT_NE(host.initdll(), nullptr);
        host.setoutdll(&HostRecorder::OutProc);
        host.settrueoutdll(&HostRecorder::TrueOutProc);
    }
    void TearDown() override
    {
        // SetUp's assertions may stop before the library is in use, so destroydll runs only when
        // it loaded.
        if (host.Loaded())
            host.destroydll();
        std::filesystem::remove_all(scratch);
    }

    std::filesystem::path scratch = testing_support::ScratchFolder("host-real-download");
    FlickportHost host;
};

TEST_F(HostRealDownloadTest, DetectedVideoReachesTheHostAndPlays)
{
    // A 100000-byte body that starts with the FLV signature bytes, so the proxy takes it for
    // video.
    std::string video = "FLV\x01\x01";
    video.resize(100000, 'v');
    const std::string reply = testing_support::OriginReplyText("video/x-flv", video.size(), video);
    auto origin = fakes::FakeOrigin::Http([&](const fakes::OriginRequest&) { return fakes::OriginReply{reply}; });
    const std::string address = "http://127.0.0.1:" + origin->PortText() + "/clip.flv";

    const std::string port = fakes::FreePortText();
    ASSERT_EQ(host.binddll(port.c_str()), 1);
    // While it reports the video, the proxy answers the first fetch with its own reply instead of
    // relaying the origin's.
    EXPECT_NE(ProxyExchange(port, "GET " + address + " HTTP/1.1\r\n\r\n"), reply) << "a stand-by answer";

    const auto calls = HostRecorder::Calls();
    // The first call carries the local address and the second the real origin address.
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].text, address);
    // The local address, fetched through the same proxy, gives the main stream head for the full
    // length at offset 0, then the whole body.
    EXPECT_EQ(ProxyExchange(port, "GET " + calls[0].text + " HTTP/1.1\r\n\r\n"),
              MainStreamHead(static_cast<std::int64_t>(video.size()), 0) + video);
}

} // namespace
} // namespace flickport
