/*
 * Decides from one response header line whether an upstream reply is a video, judged by its
 * Content-Type. The header and the first request line are both lowered to ASCII lower case. The
 * header must start with "content-type:" on a status-200 reply. A table row counts when its type
 * appears anywhere in the header and its requestNeeds text, if any, appears in the request line.
 */
#include "detection/video_content_type.h"

#include <algorithm>
#include <array>
#include <string>

#include "base/ascii_case.h"

namespace flickport {
namespace {

struct VideoContentType {
    std::string_view type;         // text in the lower-case Content-Type line
    std::string_view requestNeeds; // text the lower-case request line must hold; empty: none
};

constexpr std::array kVideoContentTypes{
    VideoContentType{"video/x-flv", ""},
    VideoContentType{"application/octet-stream", ""},
    VideoContentType{"video/flv", ""},
    VideoContentType{"video/x-flash-video", ""},
    VideoContentType{"flv/flv-video", ""},
    VideoContentType{"application/x-shockwave-flash", ""},
    VideoContentType{"flv", ""},
    VideoContentType{"text/plain", ".flv"},
    VideoContentType{"text/plain", ".mp4"},
    VideoContentType{"text/html", ".flv"},
};

} // namespace

bool ContentTypeMarksVideo(int statusCode, std::string_view headerLine, std::string_view firstRequestLine)
{
    const std::string line = ToLowerAscii(headerLine);
    if (statusCode != 200 || !line.starts_with("content-type:"))
        return false;
    const std::string request = ToLowerAscii(firstRequestLine);
    return std::any_of(kVideoContentTypes.begin(), kVideoContentTypes.end(), [&](const VideoContentType& row) {
        // These are substring tests. For example, "Content-Type: text/plain; charset=utf-8" with
        // "GET /a.MP4 HTTP/1.1" matches the ".mp4" row.
        return line.find(row.type) != std::string::npos &&
               (row.requestNeeds.empty() || request.find(row.requestNeeds) != std::string::npos);
    });
}

} // namespace flickport
