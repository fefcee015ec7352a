/*
 * Turns tudou program pages into a service request and reads its reply. A route's step fetches the
 * page, takes the video's id from a marker through Between, and sets plan.apiurl on the CDN host
 * with the route's safe key and the signed tick. The parser then walks the "v" root as the header
 * describes. kTudouSite ties the routes, the ParsedBy wrapper and the domain quirk together.
 */
#include "resolvers/tudou_site.h"

#include <string_view>

#include "base/ascii_case.h"
#include "resolvers/parser_guard.h"
#include "resolvers/site_hosts.h"
#include "resolvers/text_markers.h"
#include "resolvers/xml_reply.h"

namespace flickport {

namespace {

bool IsQualityGroup(std::string_view lowerName)
{
    return lowerName.size() == 1 && lowerName[0] >= 'a' && lowerName[0] <= 'h';
}

std::string FirstFileOfGroup(const pugi::xml_node& group)
{
    for (const pugi::xml_node& f : group.children("f")) {
        std::string value = XmlTextValue(f);
        if (!value.empty())
            return value;
    }
    return {};
}

bool ParseTudouBody(ResultList& list, const std::string& text)
{
    pugi::xml_document document;
    const auto root = ReplyRoot(document, text, "v");
    // ReplyRoot gives an engaged empty node for a reply with no root, so only broken XML or
    // another root name fails here. The empty node yields no children, and the parse succeeds with
    // nothing added.
    if (!root)
        return false;
    for (const pugi::xml_node& child : root->children()) {
        if (child.type() != pugi::node_element)
            continue;
        const std::string name = ToLowerAscii(child.name());
        if (name == "f") {
            std::string direct = XmlTextValue(child);
            if (!direct.empty()) {
                list.push_back(std::move(direct));
                return true;
            }
        }
        // An "f" with empty text also passes this test, since "f" lies within a to h.
        if (IsQualityGroup(name)) {
            std::string file = FirstFileOfGroup(child);
            if (!file.empty())
                list.push_back(std::move(file));
        }
    }
    return true;
}

} // namespace

bool ParseTudou(ResolverSession&, ResultList& list, const std::string& body)
{
    return RunParser(body, [&](const std::string& text) { return ParseTudouBody(list, text); });
}

namespace {

bool TudouService(const RouteInput& in, ResolverPlan& plan, std::string_view marker, std::string_view open,
                  std::string_view close, const std::string& service)
{
    const auto text = in.PageText(plan);
    // No text also means the fetch failed, and PageText has then set plan.endThread.
    const auto raw = text ? Between(*text, marker, open, close) : std::nullopt;
    if (!raw)
        return false;
    std::string id = TrimText(*raw);
    // Only the text before the first carriage return is kept. For example, " 4567" taken between
    // "=" and "," after "var iid" trims to "4567".
    id = id.substr(0, id.find('\r'));
    if (id.empty())
        return false;
    // With id 4567 and tick 12, the path part is /v2/cdn?safekey=<key>&id=4567&noCatch=12.
    plan.apiurl = HttpAddress(in.hosts.Of<TudouHosts>().cdn, service + "&id=" + id + "&noCatch=" + in.SignedTick());
    return true;
}

bool TudouProgram(const RouteInput& in, ResolverPlan& plan)
{
    return TudouService(in, plan, "var iid", "=", ",", "/v2/cdn?safekey=" + in.hosts.Of<TudouHosts>().cdnSafeKey);
}

bool TudouHdProgram(const RouteInput& in, ResolverPlan& plan)
{
    return TudouService(in, plan, "iid:", "\"", "\",", "/v2/kili?safekey=" + in.hosts.Of<TudouHosts>().kiliSafeKey);
}

constexpr SiteRoute kTudouRoutes[] = {
    {[](const SiteHosts& h) { return HttpAddress(h.Of<TudouHosts>().page, "/programs/view/"); }, TudouProgram},
    {[](const SiteHosts& h) { return h.Of<TudouHosts>().hd + "/program/"; }, TudouHdProgram},
};

// The servers add characters after a registered address: any address on the
// domain that begins with the wanted one is its video.
constexpr SiteQuirks kTudouQuirks{
    .prefixNamesVideo = [](std::string_view wanted,
                           const SiteHosts& h) { return Contains(wanted, h.Of<TudouHosts>().domain); },
};

} // namespace

const VideoSite kTudouSite{"tudou", kTudouRoutes, ParsedBy<ParseTudou>, kTudouQuirks};

} // namespace flickport
