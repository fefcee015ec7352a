// TTCPHttpThrd's own behaviour: local video addresses are streamed from a
// download task, and a video found in a relayed response is registered and
// answered with a stand-by video instead.
#pragma once

#include "core/url_item.h"
#include "detection/video_detecting_branch.h"

namespace flickport {

class MainVideoBranch final : public VideoDetectingBranch {
public:
    explicit MainVideoBranch(std::weak_ptr<VideoHub> owner)
        : VideoDetectingBranch(DetectingProxy::Main, std::move(owner))
    {}

    BranchStep AtRequest(RelayConnection& conn, RelayExchange& x) override;
    BranchStep AtResponseHead(RelayConnection& conn, RelayExchange& x) override;

private:
    void ServeLocalVideo(RelayConnection& conn, const Turlitem& item, const std::string& tail);
    void AnswerDetectedVideo(RelayConnection& conn, const RelayExchange& x, const Decision& decision);
};

} // namespace flickport
