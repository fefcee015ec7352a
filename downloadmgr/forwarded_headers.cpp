/*
 * Reduces a browser's raw request head to the header lines that go on to the video server.
 * ForwardedHeaders splits the head at line feeds and removes one trailing carriage return per
 * line. It skips the first line and stops at the first empty line. It keeps a line only when its
 * name, the text before the first colon, is non-empty, holds no blank and is not dropped by
 * Dropped. HasReferer runs on the result and compares names with the same lowering.
 */
#include "forwarded_headers.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace dlmgr {
namespace {

std::string Lower(std::string_view s)
{
    std::string out(s);
    // The cast to unsigned char keeps bytes above 0x7F from reaching std::tolower as negative
    // values.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string_view HeaderName(std::string_view line)
{
    const auto colon = line.find(':');
    // A line without a colon yields an empty name, which ForwardedHeaders treats as malformed and
    // skips.
    return colon == std::string_view::npos ? std::string_view{} : line.substr(0, colon);
}

// Hop-by-hop lines and those the downloader sets itself (host from the
// address, identity encoding so the bytes are the video's own).
constexpr std::array kDropped = {
    "host",    "connection",        "proxy-connection", "proxy-authorization", "keep-alive",      "te",
    "trailer", "transfer-encoding", "upgrade",          "content-length",      "accept-encoding", "expect",
};

bool Dropped(std::string_view name, bool keepRange)
{
    const std::string lower = Lower(name);
    // Range and If-Range depend only on keepRange and never reach the table below.
    if (lower == "range" || lower == "if-range")
        return !keepRange;
    return std::find(kDropped.begin(), kDropped.end(), lower) != kDropped.end();
}

} // namespace

std::vector<std::string> ForwardedHeaders(std::string_view requestHead, bool keepRange)
{
    std::vector<std::string> out;
    bool first = true;
    while (!requestHead.empty()) {
        const auto end = requestHead.find('\n');
        std::string_view line = requestHead.substr(0, end);
        // With no further line feed the last piece is taken whole and the loop then ends.
        requestHead = end == std::string_view::npos ? std::string_view{} : requestHead.substr(end + 1);
        // Only a CR directly before the LF is removed, so heads with bare line feeds read the
        // same.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (first) { // the request line
            first = false;
            continue;
        }
        // Anything after the blank line is body, so "Body: x" there is never forwarded.
        if (line.empty())
            break; // end of the head
        const std::string_view name = HeaderName(line);
        // "no colon", ": empty" and "Bad Name: x" all fail this check.
        if (name.empty() || name.find_first_of(" \t") != std::string_view::npos)
            continue;
        // A line that still holds a CR after its trailing one was removed is not forwarded.
        if (line.find('\r') != std::string_view::npos || Dropped(name, keepRange))
            continue;
        out.emplace_back(line);
    }
    return out;
}

bool HasReferer(const std::vector<std::string>& headers)
{
    // Only the exact name matches, so "Referrer-Policy" does not count.
    return std::any_of(headers.begin(), headers.end(),
                       [](const std::string& line) { return Lower(HeaderName(line)) == "referer"; });
}

} // namespace dlmgr
