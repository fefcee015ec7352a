/*
 * Holds the helpers shared by the site routes: the tick and page text a step works from, the site
 * name of a plan, and the address and marker helpers the steps use to build service requests.
 */
#include "resolvers/video_site.h"

namespace flickport {

std::string RouteInput::SignedTick() const
{
    // The unsigned tick is reinterpreted as signed, so 4294967295 prints as "-1".
    return std::to_string(static_cast<std::int32_t>(tick));
}

std::optional<std::string> RouteInput::PageText(ResolverPlan& plan) const
{
    std::string body;
    std::string head;
    // The response head is fetched but not used.
    if (!thread.FetchPage(page, body, head, kPlainPage)) {
        plan.endThread = true;
        return std::nullopt;
    }
    return body;
}

std::string_view SiteName(const ResolverPlan& plan)
{
    return plan.site ? plan.site->name : std::string_view();
}

std::string HttpAddress(std::string_view host, std::string_view path)
{
    return "http://" + std::string(host) + std::string(path);
}

std::string LastPathPart(std::string_view text)
{
    const auto slash = text.find_last_of("/\\");
    // An address ending in a slash gives an empty result.
    return std::string(slash == std::string_view::npos ? text : text.substr(slash + 1));
}

std::optional<std::string> Between(std::string_view text, std::string_view marker, std::string_view open,
                                   std::string_view close)
{
    const auto at = text.find(marker);
    if (at == std::string_view::npos)
        return std::nullopt;
    const std::string_view from = text.substr(at);
    const auto begin = from.find(open);
    const auto end = from.find(close);
    // open and close are both searched from the marker. A close lying before the end of open gives
    // nullopt rather than a later close: "id, x = 5," with open "=" and close "," is an example.
    if (begin == std::string_view::npos || end == std::string_view::npos || end < begin + open.size())
        return std::nullopt;
    std::string value(from.substr(begin + open.size(), end - begin - open.size()));
    if (value.empty())
        return std::nullopt;
    return value;
}

} // namespace flickport
