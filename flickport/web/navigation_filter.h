#pragma once
// The hidden page's navigation filter: a navigation (the page's or a
// frame's) is cancelled when its address contains, case-sensitively, the
// outside site's information frame, the advertising domain, "alimama" or the
// ku6 special-topics host.

#include <string_view>

#include "core/site_hosts.h"

namespace flickport {

bool NavigationBlocked(std::string_view url, const SiteHosts& hosts);

} // namespace flickport
