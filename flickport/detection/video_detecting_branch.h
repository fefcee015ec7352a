// What the main and the PAC proxy share where they leave the relay: the
// Content-Type test on each response header and the signature test once the
// head is complete.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "detection/video_signature.h"
#include "proxy/relay_branch.h"

namespace flickport {

class VideoDetectingBranch : public RelayBranch {
public:
    explicit VideoDetectingBranch(DetectingProxy proxy) : proxy_(proxy) {}

    void atResponseHeader(RelayConnection& conn, RelayExchange& x, std::string_view line) override;

protected:
    // Called at each new request: the flag belongs to one response.
    void ForgetResponse() { flag_ = false; }

    struct Decision {
        BranchStep step = BranchStep::proceed; // when no video
        std::optional<std::string> video;      // the probe bytes of a video
    };
    // The video decision on the complete response head. A response that is
    // no video is left for the relay to pass on unchanged.
    Decision DecideVideo(RelayConnection& conn, RelayExchange& x);

private:
    DetectingProxy proxy_;
    bool flag_ = false;
};

} // namespace flickport
