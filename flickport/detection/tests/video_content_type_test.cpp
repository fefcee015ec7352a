/*
 * Checks ContentTypeMarksVideo against a table of status, header line and request line, and each
 * failure prints all three.
 */
#include "detection/video_content_type.h"

#include <gtest/gtest.h>

namespace flickport {
namespace {

struct ContentTypeCase {
    int status;
    const char* line;
    const char* request;
    bool video;
};

TEST(ContentTypeMarksVideo, Table)
{
    // The listed video types match without regard to case. text/plain counts only with a video
    // file name in the request line, whatever its case and with a query after it. text/html takes
    // ".flv" but not ".mp4", and image/png takes neither.
    const ContentTypeCase cases[] = {
        {200, "Content-Type: video/x-flv", "GET http://a/v HTTP/1.1", true},
        {200, "content-type: application/octet-stream", "GET /x HTTP/1.1", true},
        {200, "CONTENT-TYPE: VIDEO/FLV", "GET /x HTTP/1.1", true},
        {200, "Content-Type: video/x-flash-video", "GET /x HTTP/1.1", true},
        {200, "Content-Type: flv/flv-video", "GET /x HTTP/1.1", true},
        {200, "Content-Type: application/x-shockwave-flash", "GET /x HTTP/1.1", true},
        {200, "Content-Type: application/x-flv-stream", "GET /x HTTP/1.1", true},
        // Generic types count only with a video file in the request line.
        {200, "Content-Type: text/plain", "GET http://a/v.FLV HTTP/1.1", true},
        {200, "Content-Type: text/plain", "GET http://a/v.Mp4?x=1 HTTP/1.1", true},
        {200, "Content-Type: text/plain", "GET http://a/v.html HTTP/1.1", false},
        {200, "Content-Type: text/html", "GET http://a/v.flv HTTP/1.1", true},
        {200, "Content-Type: text/html", "GET http://a/v.mp4 HTTP/1.1", false},
        {200, "Content-Type: image/png", "GET http://a/v.flv HTTP/1.1", false},
        // Only Content-Type lines of status-200 responses are tested.
        {206, "Content-Type: video/x-flv", "GET /x HTTP/1.1", false},
        {404, "Content-Type: video/x-flv", "GET /x HTTP/1.1", false},
        {200, "X-Content-Type: video/x-flv", "GET /x HTTP/1.1", false},
        {200, "Content-Disposition: a.flv", "GET /x.flv HTTP/1.1", false},
    };
    // Any status other than 200, a different header name, or another header that mentions a video
    // file gives false.
    for (const auto& c : cases) {
        EXPECT_EQ(ContentTypeMarksVideo(c.status, c.line, c.request), c.video)
            << c.status << " " << c.line << " / " << c.request;
    }
}

} // namespace
} // namespace flickport
