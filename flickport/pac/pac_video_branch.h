// TTCPHttpThrd_true's own behaviour: it serves the automatic-configuration
// script, and streams a video it finds in a relayed response through a
// download task, telling the host the video's address and, at the end, "ok".
#pragma once

#include "detection/video_detecting_branch.h"

namespace flickport {

class PacVideoBranch final : public VideoDetectingBranch {
public:
    explicit PacVideoBranch(std::weak_ptr<VideoHub> owner) : VideoDetectingBranch(DetectingProxy::Pac, std::move(owner))
    {}

    BranchStep AtRequest(RelayConnection& conn, RelayExchange& x) override;
    BranchStep AtResponseHead(RelayConnection& conn, RelayExchange& x) override;

private:
    void StreamVideo(RelayConnection& conn, const RelayExchange& x, const VideoResponse& seen);
    void Notify(const std::string& text) const;
};

} // namespace flickport
