/*
 * Recognises the sina site's blog pages, builds the play-service address from an id in the page
 * address and a PID read from the page text, and turns the XML reply into file addresses. SinaBlog
 * runs as the route step during ResolveSite. The service reply later goes to ParseSina, which
 * passes the body through RunParser to ParseSinaBody. That function keeps one non-empty address
 * per "durl" child of the root, in document order.
 */
#include "resolvers/sina_site.h"

#include "base/ascii_case.h"
#include "resolvers/parser_guard.h"
#include "resolvers/site_hosts.h"
#include "resolvers/text_markers.h"
#include "resolvers/xml_reply.h"

namespace flickport {

namespace {

// The last "url" child wins; a CDATA first child gives its text as is.
std::string DurlAddress(const pugi::xml_node& durl)
{
    // Each turn overwrites url, so with "url" children "a" then "b" the result is "b". With no
    // "url" child the result is empty, and the caller drops it.
    std::string url;
    for (const pugi::xml_node& child : durl.children("url")) {
        const pugi::xml_node first = child.first_child();
        url = first && first.type() == pugi::node_cdata ? std::string(first.value()) : XmlTextValue(child);
    }
    return url;
}

bool ParseSinaBody(ResultList& list, const std::string& text)
{
    pugi::xml_document document;
    const auto root = ReplyRoot(document, text, "video");
    if (!root)
        return false;
    for (const pugi::xml_node& child : root->children()) {
        // Names are compared lowercased, so "DURL" counts too. Text and comment children are
        // passed over.
        if (child.type() != pugi::node_element || ToLowerAscii(child.name()) != "durl")
            continue;
        std::string url = DurlAddress(child);
        if (!url.empty())
            list.push_back(std::move(url));
    }
    // True even when no address was found; false only when the expected root is absent.
    return true;
}

} // namespace

bool ParseSina(ResolverSession&, ResultList& list, const std::string& body)
{
    return RunParser(body, [&](const std::string& text) { return ParseSinaBody(list, text); });
}

namespace {

bool SinaBlog(const RouteInput& in, ResolverPlan& plan)
{
    const std::string last = LastPathPart(in.page);
    const auto dash = last.find('-');
    // For a last path part "1234567-89.html" the vid is "1234567". With no dash the vid stays
    // empty and the address is still built.
    const std::string vid = dash == std::string::npos ? std::string() : last.substr(0, dash);
    const auto text = in.PageText(plan);
    const auto pid = text ? Between(*text, "_S_PID_", "\"", "\";") : std::nullopt;
    // A missing page text or PID ends the step with false, so Apply sets no plan.site.
    if (!pid)
        return false;
    // With tick 4242, SignedTick completes "ran=0.0" to "ran=0.04242", the target the tests
    // expect.
    plan.apiurl = HttpAddress(in.hosts.Of<SinaHosts>().play,
                              "/v_play.php?vid=" + vid + "&pid=" + *pid + "&tid=2&ran=0.0" + in.SignedTick());
    return true;
}

constexpr SiteRoute kSinaRoutes[] = {
    {[](const SiteHosts& h) { return HttpAddress(h.Of<SinaHosts>().blog, "/b/"); }, SinaBlog},
};

} // namespace

const VideoSite kSinaSite{"sina", kSinaRoutes, ParsedBy<ParseSina>};

} // namespace flickport
