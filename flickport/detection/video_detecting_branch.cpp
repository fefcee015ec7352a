#include "detection/video_detecting_branch.h"

#include "detection/response_probe.h"
#include "detection/video_content_type.h"

namespace flickport {

void VideoDetectingBranch::AtResponseHeader(RelayConnection&, RelayExchange& x, std::string_view line)
{
    // A 206 is tested as a 200 here; its Content-Range, which may come later
    // in the head, decides at the end with the request's Range whether it counts.
    const int tested = x.status.code == kStatusPartialContent ? kStatusOk : x.status.code;
    if (ContentTypeMarksVideo(tested, line, x.firstLine))
        flag_ = true;
    if (auto range = ParseContentRange(line))
        range_ = range;
}

VideoDetectingBranch::Decision VideoDetectingBranch::DecideVideo(RelayConnection& conn, RelayExchange& x)
{
    const auto seen = AsVideoResponse(x.status.code, x.responseLength, range_, AsksFromStartToEnd(x.requestText));
    const bool flag = flag_ && seen;
    ForgetResponse();
    if (!flag)
        return {};
    const auto size = ProbeSizeFor(proxy_, flag, x, seen->length);
    if (!size)
        return {};
    auto probed = ProbeResponse(conn, x, *size);
    if (!probed.video)
        return {};
    return {BranchStep::endConnection, std::move(probed.bytes), *seen};
}

} // namespace flickport
