/*
 * Splits a page address at the first marker it finds, looking for the observer marker before the
 * start marker.
 */
#include "web/page_suffix.h"

namespace flickport {

SplitPage SplitPageSuffix(std::string_view pageurl)
{
    for (const std::string_view marker : {kObserverMarker, kStartMarker}) {
        const auto at = pageurl.find(marker);
        if (at != std::string_view::npos)
            return {std::string(pageurl.substr(0, at)), std::string(pageurl.substr(at))};
    }
    return {std::string(pageurl), ""};
}

} // namespace flickport
