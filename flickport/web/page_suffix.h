#pragma once
// The tail of a page address that the host marks for the local video
// addresses: from "&morvaprobserver" on, else from "&morvastart" on.

#include <string>
#include <string_view>

namespace flickport {

inline constexpr std::string_view kObserverMarker = "&morvaprobserver";
inline constexpr std::string_view kStartMarker = "&morvastart";

struct SplitPage {
    std::string pageurl;    // without the suffix
    std::string pagesuffix; // empty without a marker
    bool operator==(const SplitPage&) const = default;
};

// The first marker wins even when the second occurs earlier.
SplitPage SplitPageSuffix(std::string_view pageurl);

} // namespace flickport
