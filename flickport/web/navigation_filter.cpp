#include "web/navigation_filter.h"

#include <string>

namespace flickport {

bool NavigationBlocked(std::string_view url, const SiteHosts& hosts)
{
    const std::string markers[] = {
        "http://" + hosts.InfoFrameHost + "/FlvHtmlInfo/bottom.asp",
        hosts.AdDomain,
        "alimama",
        hosts.Ku6TopicHost,
    };
    for (const auto& marker : markers)
        if (!marker.empty() && url.find(marker) != std::string_view::npos) // an unset host blocks nothing
            return true;
    return false;
}

} // namespace flickport
