/*
 * Supplies the default rules: every address is a video, and two addresses are one video only when
 * their texts are equal, case included.
 */
#include "core/video_address_rules.h"

namespace flickport {
namespace {

class PlainRules final : public VideoAddressRules {
public:
    bool IsVideo(std::string_view) const override { return true; }
    bool SameVideo(std::string_view itemUrl, std::string_view wanted) const override { return itemUrl == wanted; }
};

} // namespace

const VideoAddressRules& PlainAddressRules()
{
    // A function-local static, built on first call and shared by every list using the default, so
    // references to it stay valid.
    static const PlainRules rules;
    return rules;
}

} // namespace flickport
