// A video from a loopback origin, found by the main proxy, reported to the
// host and played back from its local address, and a video streamed by the
// PAC proxy, both through the real download library.
#include <gtest/gtest.h>

#include "detection/stream_head.h"
#include "exports/tests/support/video_proxy_fixture.h"

namespace flickport {
namespace {

using testing_support::HostRecorder;
using testing_support::OriginReplyText;

// A body that shows any lost, doubled or reordered byte.
std::string VideoBody(std::size_t size)
{
    std::string body = "FLV\x01\x05";
    for (std::size_t i = body.size(); i < size; ++i)
        body += static_cast<char>((i * 7 + i / 251) & 0xff);
    return body;
}

class RealDownloadTest : public testing_support::VideoProxyFixture {
protected:
    // The download library fetches the video itself, so the origin is
    // named by its numeric address.
    std::string VideoAddress(const std::string& path) const { return "http://127.0.0.1:" + origin->PortText() + path; }
};

TEST_F(RealDownloadTest, DetectedVideoPlaysFromItsLocalAddress)
{
    const std::string port = fakes::FreePortText();
    ASSERT_TRUE(form->BindMain(port));
    const std::string video = VideoBody(150000);
    ServeOrigin(OriginReplyText("video/x-flv", video.size(), video));

    const std::string standby =
        Exchange(port, "GET " + VideoAddress("/movie.flv") + " HTTP/1.1\r\nReferer: http://site.test/\r\n\r\n");
    EXPECT_TRUE(standby.starts_with("HTTP/1.1 200 OK\r\nContent-type: video/x-flv\r\n")) << standby.substr(0, 80);
    const auto calls = HostRecorder::Calls();
    ASSERT_EQ(calls.size(), 2u);
    ASSERT_EQ(calls[0].callback, "outproc");
    EXPECT_EQ(calls[1].text, VideoAddress("/movie.flv"));

    const std::string local = calls[0].text;
    ASSERT_TRUE(local.starts_with("http://127.0.0.1:" + port + "/morvaflvid=")) << local;
    const std::string played = Exchange(port, "GET " + local + " HTTP/1.1\r\n\r\n");
    EXPECT_EQ(played, MainStreamHead(static_cast<std::int64_t>(video.size()), 0) + video);
}

TEST_F(RealDownloadTest, PacProxyStreamsVideo)
{
    const std::string port = fakes::FreePortText();
    ASSERT_TRUE(form->BindTrue(port));
    const std::string video = VideoBody(120000);
    ServeOrigin(OriginReplyText("application/octet-stream", video.size(), video));

    const std::string played = Exchange(port, "GET " + VideoAddress("/clip.mp4") + " HTTP/1.1\r\n\r\n");
    EXPECT_EQ(played, PacStreamHead(static_cast<std::int64_t>(video.size())) + video);
    const auto calls = HostRecorder::Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].text, VideoAddress("/clip.mp4"));
    EXPECT_EQ(calls[1].text, "ok");
}

// The origin honours ranges and cuts each part at 64 KiB: a media element's
// "bytes=0-" brings only the video's first part, yet the player gets the
// whole video under a 200 head that names its whole length.
TEST_F(RealDownloadTest, RangedRequestsGetTheWholeVideo)
{
    const std::string video = VideoBody(150000);
    ServeRangedOrigin({"video/x-flv", video, 65536, true});
    const std::string ranged = " HTTP/1.1\r\nRange: bytes=0-\r\n\r\n";

    const std::string pac = fakes::FreePortText();
    ASSERT_TRUE(form->BindTrue(pac));
    EXPECT_EQ(Exchange(pac, "GET " + VideoAddress("/clip.flv") + ranged),
              PacStreamHead(static_cast<std::int64_t>(video.size())) + video);

    HostRecorder::Reset();
    const std::string main = fakes::FreePortText();
    ASSERT_TRUE(form->BindMain(main));
    Exchange(main, "GET " + VideoAddress("/movie.flv") + ranged);
    const auto calls = HostRecorder::Calls();
    ASSERT_EQ(calls.size(), 2u);
    ASSERT_EQ(calls[0].callback, "outproc");
    EXPECT_EQ(Exchange(main, "GET " + calls[0].text + " HTTP/1.1\r\n\r\n"),
              MainStreamHead(static_cast<std::int64_t>(video.size()), 0) + video);
}

} // namespace
} // namespace flickport
