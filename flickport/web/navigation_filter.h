#pragma once
// The hidden page's navigation filter: a navigation (the page's or a
// frame's) is cancelled when its address contains, case-sensitively, the
// advertising domain, "alimama" or a part the video sites block.

#include <string_view>

#include "resolvers/site_hosts.h"

namespace flickport {

// The advertising network the hidden page never opens.
inline constexpr std::string_view kAdNetworkDomain = "allyes.com";

bool NavigationBlocked(std::string_view url, const SiteHosts& hosts);

} // namespace flickport
