/*
 * Resolves qq playlist pages. The route takes the vid from the page's query and builds the
 * status-service address. The parser reads the lnk, s and vt elements of that XML reply to choose
 * between the plain file address built from the vid and a media-server address from qq_addresses.
 * This file also supplies the default media-server host map and the player's request lines.
 */
#include "resolvers/qq_site.h"

#include "base/ascii_case.h"
#include "resolvers/parser_guard.h"
#include "resolvers/qq_addresses.h"
#include "resolvers/request_text.h"
#include "resolvers/site_hosts.h"
#include "resolvers/text_markers.h"
#include "resolvers/xml_reply.h"

namespace flickport {

std::map<int, std::string> QqDefaultServerHosts()
{
    std::map<int, std::string> hosts;
    // Each type maps to vs<type>.qqvideo.tc.qq.com, so 20 gives vs20.qqvideo.tc.qq.com. Type 14 is
    // left out because QqServerHost answers it with the host of 13.
    for (int type : {1, 2, 3, 4, 5, 11, 12, 13, 15, 20, 21, 22, 100, 200, 201, 202, 203, 300})
        hosts[type] = "vs" + std::to_string(type) + ".qqvideo.tc.qq.com";
    return hosts;
}

std::vector<std::string> QqPlayerRequestLines(std::string_view target, const std::string& hostLine,
                                              const SiteHosts& hosts)
{
    std::vector<std::string> lines = PageRequestLines(target, hostLine);
    lines.push_back("Referer: http://" + hosts.Of<QqHosts>().player + "/v1/res/QQPlayer.swf");
    lines.push_back("x-flash-version: 10,0,12,36");
    return lines;
}

std::optional<std::string> QqServerHost(const QqHosts& hosts, int type)
{
    const auto found = hosts.servers.find(type == 14 ? 13 : type);
    if (found == hosts.servers.end())
        return std::nullopt;
    return found->second;
}

namespace {

struct QqStatus {
    std::string lnk;
    std::string s;
    std::string vt;
};

std::optional<QqStatus> ReadQqStatus(const std::string& text)
{
    pugi::xml_document document;
    const XmlReplyState state = LoadXmlReply(document, text);
    if (state == XmlReplyState::Broken)
        return std::nullopt;
    QqStatus status;
    // A reply with no root element counts as a status whose fields are all empty, which the caller
    // turns into the plain address.
    if (state == XmlReplyState::NoRoot)
        return status;
    for (const pugi::xml_node& child : document.document_element().children()) {
        if (child.type() != pugi::node_element)
            continue;
        // Element names match in any letter case, and a repeated element keeps its last value.
        const std::string name = ToLowerAscii(child.name());
        if (name == "lnk")
            status.lnk = XmlTextValue(child);
        else if (name == "s")
            status.s = XmlTextValue(child);
        else if (name == "vt")
            status.vt = XmlTextValue(child);
    }
    return status;
}

bool ParseQqBody(const SiteHosts& hosts, ResultList& list, const std::string& text, const std::string& vid)
{
    const auto status = ReadQqStatus(text);
    if (!status)
        return false;
    std::string address;
    if (status->s != "o") {
        address = "http://" + hosts.Of<QqHosts>().file + "/" + QqPathHash(vid) + "/" + vid + ".flv";
    } else {
        const auto type = ParseDecimal32(status->vt);
        // A missing or non-decimal server type fails the parse and leaves the list unchanged.
        if (!type)
            return false;
        address = QqVideoUrl(hosts, status->lnk, *type);
    }
    if (!address.empty())
        list.push_back(std::move(address));
    return true;
}

} // namespace

bool ParseQq(ResolverSession& thread, ResultList& list, const std::string& body, const std::string& vid)
{
    return RunParser(body, [&](const std::string& text) { return ParseQqBody(thread.Hosts(), list, text, vid); });
}

namespace {

bool QqPlayList(const RouteInput& in, ResolverPlan& plan)
{
    const auto question = in.page.find('?');
    // With no question mark, the whole page address is searched as the query.
    const std::string q = question == std::string::npos ? in.page : in.page.substr(question + 1);
    std::string vid = q;
    // The first v= in the query wins and runs to the next &, so ?v=abc&x=1 gives abc. With no v=,
    // the whole query is the vid.
    if (const auto v = q.find("v="); v != std::string::npos) {
        const std::string after = q.substr(v + 2);
        vid = after.substr(0, after.find('&'));
    }
    if (vid.empty()) {
        // An empty vid, as in ?v=&x=1, stops here and marks the thread to end.
        plan.endThread = true;
        return false;
    }
    plan.videoId = vid;
    plan.apiurl =
        HttpAddress(in.hosts.Of<QqHosts>().page, "/v1/vstatus/pubstat?vid=" + vid + "&f=nullran=0." + in.SignedTick());
    return true;
}

std::optional<ResultList> QqReply(ResolverSession& thread, const ResolverPlan& plan, const std::string& body)
{
    ResultList list;
    // The parse result is not checked, so a failed parse yields an empty list rather than nullopt.
    ParseQq(thread, list, body, plan.videoId);
    return list;
}

// The single route covers addresses under /v1/videopl on the page host and runs in the late phase.
constexpr SiteRoute kQqRoutes[] = {
    {[](const SiteHosts& h) { return HttpAddress(h.Of<QqHosts>().page, "/v1/videopl"); }, QqPlayList,
     SiteRoute::Phase::Late},
};

} // namespace

const VideoSite kQqSite{"qq", kQqRoutes, QqReply};

} // namespace flickport
