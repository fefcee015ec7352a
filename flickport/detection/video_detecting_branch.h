// What the main and the PAC proxy share where they leave the relay: the
// Content-Type test on each response header and the signature test once the
// head is complete.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "detection/partial_content.h"
#include "detection/video_signature.h"
#include "proxy/relay_branch.h"

namespace flickport {

class VideoHub;

class VideoDetectingBranch : public RelayBranch {
public:
    // owner: the hub, locked only for the moment of one use.
    VideoDetectingBranch(DetectingProxy proxy, std::weak_ptr<VideoHub> owner) : owner_(std::move(owner)), proxy_(proxy)
    {}

    void AtResponseHeader(RelayConnection& conn, RelayExchange& x, std::string_view line) override;

protected:
    // Called at each new request: the flag belongs to one response.
    void ForgetResponse()
    {
        flag_ = false;
        range_.reset();
    }

    struct Decision {
        BranchStep step = BranchStep::proceed; // when no video
        std::optional<std::string> video;      // the probe bytes of a video
        VideoResponse seen;                    // how the video was answered
    };
    // The video decision on the complete response head. A response that is
    // no video is left for the relay to pass on unchanged.
    Decision DecideVideo(RelayConnection& conn, RelayExchange& x);

    std::weak_ptr<VideoHub> owner_;

private:
    DetectingProxy proxy_;
    bool flag_ = false;
    std::optional<ContentRange> range_;
};

} // namespace flickport
