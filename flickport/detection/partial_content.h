// A media element asks for its video with "Range: bytes=0-". A server that
// honours ranges answers 206 with the range it sends; one that starts at
// byte 0 is the start of the same video a 200 brings, so the video tests
// take it for a 200 of the whole video. A client that asked for a bounded
// part, or one further on, wants just that part: its 206 is no video.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace flickport {

inline constexpr int kStatusOk = 200;
inline constexpr int kStatusPartialContent = 206;

// "Content-Range: bytes first-last/total" (total may be "*").
struct ContentRange {
    std::int64_t first = 0;
    std::int64_t last = 0;
    std::int64_t total = -1; // -1: "*", the server did not say
};

// The range a header line names; nullopt for any other line or form (an
// unsatisfied "bytes */total" included).
std::optional<ContentRange> ParseContentRange(std::string_view headerLine);

// True when a request head asks from the first byte to the end, as a media
// element does: one Range line, "bytes=0-".
bool AsksFromStartToEnd(std::string_view requestText);

// How the video tests see a response: a 200 as it is, a 206 from byte 0 to
// a request that asked from the start to the end as a 200 of the whole
// video. nullopt for every other response.
struct VideoResponse {
    std::int64_t length = -1; // of the whole video; -1 when unknown
    bool partial = false;     // a 206 stands for it
};
std::optional<VideoResponse> AsVideoResponse(int status, std::int64_t responseLength,
                                             const std::optional<ContentRange>& range, bool askedFromStartToEnd);

// The request head without its Range and If-Range lines: what fetches the
// whole video a 206 only began.
std::string WithoutRangeLines(std::string_view requestText);

} // namespace flickport
