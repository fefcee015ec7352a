#include "detection/video_detecting_branch.h"

#include "detection/response_probe.h"
#include "detection/video_content_type.h"

namespace flickport {

void VideoDetectingBranch::AtResponseHeader(RelayConnection&, RelayExchange& x, std::string_view line)
{
    if (ContentTypeMarksVideo(x.status.code, line, x.firstLine))
        flag_ = true;
}

VideoDetectingBranch::Decision VideoDetectingBranch::DecideVideo(RelayConnection& conn, RelayExchange& x)
{
    const auto size = ProbeSizeFor(proxy_, flag_, x);
    flag_ = false;
    if (!size)
        return {};
    auto probed = ProbeResponse(conn, x, *size);
    if (!probed)
        return {BranchStep::endConnection, std::nullopt};
    if (!probed->video)
        return {};
    return {BranchStep::endConnection, std::move(probed->bytes)};
}

} // namespace flickport
