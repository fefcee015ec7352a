// Which Content-Type lines of an upstream response mark it as a video.
#pragma once

#include <string_view>

namespace flickport {

// True when headerLine is a Content-Type line of a status-200 response that
// names a video type. Some generic types count only when the lower-case first
// request line names a video file. A line that does not match leaves the
// caller's video flag as it was.
bool ContentTypeMarksVideo(int statusCode, std::string_view headerLine, std::string_view firstRequestLine);

} // namespace flickport
