// Which header lines of the browser's request travel on to the video server.
#ifndef DOWNLOADMGR_FORWARDED_HEADERS_H
#define DOWNLOADMGR_FORWARDED_HEADERS_H

#include <string>
#include <string_view>
#include <vector>

namespace dlmgr {

// Header lines of a request head (the request line is skipped), without the
// ones that belong to the browser's own connection or that the downloader sets
// itself. "Range" is kept only with keepRange (the task's drag option), so that
// a plain task always fetches the whole video.
std::vector<std::string> ForwardedHeaders(std::string_view requestHead, bool keepRange);

// True when the head holds a "Referer" line.
bool HasReferer(const std::vector<std::string>& headers);

} // namespace dlmgr

#endif
