#include "detection/partial_content.h"

#include "base/ascii_case.h"
#include "http/head_reader.h"

namespace flickport {
namespace {

constexpr std::string_view kContentRange = "content-range:";

std::string_view HeaderName(std::string_view line)
{
    return TrimBlanks(line.substr(0, line.find(':')));
}

} // namespace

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
    const auto total = totalText == "*" ? std::optional<std::int64_t>(-1) : DigitsValue(totalText);
    if (!first || !last || !total || *last < *first)
        return std::nullopt;
    return ContentRange{*first, *last, *total};
}

std::optional<VideoResponse> AsVideoResponse(int status, std::int64_t responseLength,
                                             const std::optional<ContentRange>& range)
{
    if (status == kStatusOk)
        return VideoResponse{responseLength, false};
    if (status == kStatusPartialContent && range && range->first == 0)
        return VideoResponse{range->total, true};
    return std::nullopt;
}

std::string WithoutRangeLines(std::string_view requestText)
{
    std::string out;
    while (!requestText.empty()) {
        const auto end = requestText.find('\n');
        const auto line = requestText.substr(0, end == std::string_view::npos ? requestText.size() : end + 1);
        requestText.remove_prefix(line.size());
        const bool header = line.find(':') != std::string_view::npos;
        const auto name = HeaderName(line);
        if (header && (EqualsNoCase(name, "Range") || EqualsNoCase(name, "If-Range")))
            continue;
        out += line;
    }
    return out;
}

} // namespace flickport
