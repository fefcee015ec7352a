/*
 * Blocks a navigation when its URL contains the ad domain, "alimama" or any part
 * SiteBlockedNavigations gives for the hosts. The marker list is rebuilt on each call.
 */
#include "web/navigation_filter.h"

#include <string>
#include <vector>

#include "resolvers/site_chain.h"

namespace flickport {

bool NavigationBlocked(std::string_view url, const SiteHosts& hosts)
{
    std::vector<std::string> markers{std::string(kAdNetworkDomain), "alimama"};
    for (auto& part : SiteBlockedNavigations(hosts))
        markers.push_back(std::move(part));
    for (const auto& marker : markers)
        if (!marker.empty() && url.find(marker) != std::string_view::npos) // an unset host blocks nothing
            return true;
    return false;
}

} // namespace flickport
