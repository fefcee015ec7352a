/*
 * Reads and rewrites head text for range handling. AsksFromStartToEnd scans a request head line by
 * line for its Range lines, and ParseContentRange reads a single response header line.
 * AsVideoResponse combines the status, that range and the request's answer into the length the
 * video tests use. WithoutRangeLines rebuilds a request head from ForEachLine's pieces, each of
 * which keeps its own line end, so the result is sent on as it is. All helpers take a header name
 * as the text before the first colon, blanks trimmed, and compare it without case.
 */
#include "detection/partial_content.h"

#include "base/ascii_case.h"
#include "http/head_reader.h"

namespace flickport {
namespace {

constexpr std::string_view kContentRange = "content-range:";

std::string_view HeaderName(std::string_view line)
{
    // A line with no colon makes find return npos, so substr takes the whole line as the name;
    // IsHeaderNamed rules that case out before calling this.
    return TrimBlanks(line.substr(0, line.find(':')));
}

bool IsHeaderNamed(std::string_view line, std::string_view name)
{
    return line.find(':') != std::string_view::npos && EqualsNoCase(HeaderName(line), name);
}

// Calls each(line) for every line of a head's text, its line end included.
template <class Each>
void ForEachLine(std::string_view text, Each&& each)
{
    while (!text.empty()) {
        const auto end = text.find('\n');
        // The last piece, if it has no '\n', is taken whole; every other piece keeps its '\n', so
        // joining the pieces back gives the text unchanged.
        const auto line = text.substr(0, end == std::string_view::npos ? text.size() : end + 1);
        text.remove_prefix(line.size());
        each(line);
    }
}

std::string_view WithoutLineEnd(std::string_view line)
{
    if (line.ends_with('\n'))
        line.remove_suffix(1);
    // The '\n' is stripped first and then the '\r', so both "\r\n" and a bare "\n" ending are
    // removed.
    if (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

// "bytes=0-": a single range from the first byte (leading zeros allowed) with
// no last byte.
bool IsFromStartToEnd(std::string_view value)
{
    constexpr std::string_view unit = "bytes=";
    value = TrimBlanks(value);
    if (!StartsWithNoCase(value, unit))
        return false;
    value.remove_prefix(unit.size());
    const auto dash = value.find('-');
    if (dash == std::string_view::npos)
        return false;
    // Example: "bytes=000-" splits at the dash into "000", which reads as 0, and an empty tail, so
    // the result is true. In "bytes=0-,100-" the text ",100-" follows the dash, so the result is
    // false.
    return DigitsValue(TrimBlanks(value.substr(0, dash))) == 0 && TrimBlanks(value.substr(dash + 1)).empty();
}

} // namespace

bool AsksFromStartToEnd(std::string_view requestText)
{
    int ranges = 0;
    bool fromStart = false;
    ForEachLine(requestText, [&](std::string_view line) {
        line = WithoutLineEnd(line);
        if (!IsHeaderNamed(line, "Range"))
            return;
        // Every Range line is counted, but fromStart keeps only the last line's verdict; the
        // ranges == 1 test below makes that verdict the only one.
        ++ranges;
        // IsHeaderNamed has already found a colon, so find(':') + 1 stays within the line.
        fromStart = IsFromStartToEnd(line.substr(line.find(':') + 1));
    });
    return ranges == 1 && fromStart;
}

std::optional<ContentRange> ParseContentRange(std::string_view headerLine)
{
    if (!StartsWithNoCase(headerLine, kContentRange))
        return std::nullopt;
    std::string_view value = TrimBlanks(headerLine.substr(kContentRange.size()));
    constexpr std::string_view unit = "bytes ";
    if (!StartsWithNoCase(value, unit))
        return std::nullopt;
    value = TrimBlanks(value.substr(unit.size()));
    const auto dash = value.find('-');
    const auto slash = value.find('/');
    if (dash == std::string_view::npos || slash == std::string_view::npos || slash < dash)
        return std::nullopt;
    const auto first = DigitsValue(value.substr(0, dash));
    const auto last = DigitsValue(value.substr(dash + 1, slash - dash - 1));
    const std::string_view totalText = value.substr(slash + 1);
    // "*" becomes -1, which is ContentRange's value for an unknown total.
    const auto total = totalText == "*" ? std::optional<std::int64_t>(-1) : DigitsValue(totalText);
    // Example: "bytes 99-0/1000" parses to first 99 and last 0, and last < first refuses it.
    if (!first || !last || !total || *last < *first)
        return std::nullopt;
    return ContentRange{*first, *last, *total};
}

std::optional<VideoResponse> AsVideoResponse(int status, std::int64_t responseLength,
                                             const std::optional<ContentRange>& range, bool askedFromStartToEnd)
{
    if (status == kStatusOk)
        return VideoResponse{responseLength, false};
    // A 206 counts only when the client asked "bytes=0-" and the range starts at byte 0. The
    // length is range->total, the whole video's, which is -1 when the server sent "*".
    if (status == kStatusPartialContent && askedFromStartToEnd && range && range->first == 0)
        return VideoResponse{range->total, true};
    return std::nullopt;
}

std::string WithoutRangeLines(std::string_view requestText)
{
    std::string out;
    ForEachLine(requestText, [&](std::string_view line) {
        // Lines are tested with their line ends still attached; IsHeaderNamed reads only the text
        // before the colon, so the ending does not affect the match.
        if (!IsHeaderNamed(line, "Range") && !IsHeaderNamed(line, "If-Range"))
            out += line;
    });
    return out;
}

} // namespace flickport
