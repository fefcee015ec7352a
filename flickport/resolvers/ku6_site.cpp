/*
 * Resolves ku6 pages. A route turns a show or special page into the player-data address, and the
 * parser takes the comma-separated file list out of that reply. It then fetches each file with the
 * player's own request lines and keeps every non-empty Location it gets back. The quirks tell the
 * resolver which addresses are images, which pages size by the exact-case domain, which player
 * folder to keep out of the cache and which pages the hidden page must not open.
 */
#include "resolvers/ku6_site.h"

#include "resolvers/parser_guard.h"
#include "resolvers/site_hosts.h"
#include "resolvers/text_markers.h"

namespace flickport {

std::optional<std::string> UnescapeKu6(std::string_view text, const ResolverSession& thread)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, 2, "\\u") != 0) {
            out.push_back(text[i++]);
            continue;
        }
        if (thread.Terminated())
            return std::nullopt;
        const auto code = ParseHex32(text.substr(i + 2, 4));
        if (!code || text.size() - i < 6)
            return std::nullopt;
        out.push_back(static_cast<char>(*code & 0xFF));
        i += 6;
    }
    return out;
}

std::vector<std::string> Ku6FileRequestLines(std::string_view target, const std::string& hostLine,
                                             const SiteHosts& hosts)
{
    constexpr std::string_view agent =
        "User-Agent: Mozilla/4.0 (compatible; MSIE 7.0; Windows NT 5.1; Tencent33Traveler ; "
        "TencentTraveler ; Goyoo; Mozilla/4.0 (compatible; MSIE 6.0; Windows NT 5.1; SV1) ; .NET CLR "
        "2.0.50727; CIBA; Goyoo)";
    // The ?ref=out query is appended to whatever target the fetch passes, even one that already
    // has a query.
    return {"GET " + std::string(target) + "?ref=out HTTP/1.1",
            "Accept: */*",
            "Accept-Language: zh-CN",
            "Referer: http://" + hosts.Of<Ku6Hosts>().player + "/podcast/swf/200909171728/player.swf",
            "x-flash-version: 10,0,32,18",
            "UA-CPU: x86",
            "Accept-Encoding: gzip, deflate",
            std::string(agent),
            hostLine,
            "Connection: Keep-Alive"};
}

namespace {

bool ParseKu6Body(ResolverSession& thread, ResultList& list, const std::string& body)
{
    const auto data = body.find("{\"data\":");
    if (data == std::string::npos)
        return false;
    const std::string_view text = std::string_view(body).substr(data);
    // The file list is the "f" string value, ended by the quote, comma and quote that open the
    // next key.
    const auto files = FindValueAfter(text, "\"f\":\"", "\",\"");
    if (!files)
        return false;
    const auto unescaped = UnescapeKu6(*files, thread);
    if (!unescaped)
        return false;
    for (std::string part : SplitAt(*unescaped, ',')) {
        if (thread.Terminated())
            return false;
        if (const auto s = part.find("/s"); s != std::string::npos)
            part = "http://" + thread.Hosts().Of<Ku6Hosts>().backup + part.substr(s);
        std::string reply;
        std::string head;
        // A failed file request skips only that file. The parse still succeeds once the file list
        // was found, even if no address is added.
        if (!thread.FetchPage(part, reply, head, Ku6FileRequestLines))
            continue;
        // An empty address would register a video that cannot be fetched.
        const auto address = FindDelimited(reply, "\"Location\":\"", "\"}");
        if (address && !address->empty())
            list.push_back(*address);
    }
    return true;
}

} // namespace

bool ParseKu6(ResolverSession& thread, ResultList& list, const std::string& body)
{
    return RunParser(body, [&](const std::string& text) { return ParseKu6Body(thread, list, text); });
}

namespace {

bool Ku6Show(const RouteInput& in, ResolverPlan& plan)
{
    plan.apiurl = HttpAddress(in.hosts.Of<Ku6Hosts>().video, "/fetchVideo4Player/" + LastPathPart(in.page));
    return true;
}

bool Ku6Special(const RouteInput& in, ResolverPlan& plan)
{
    plan.apiurl = in.page;
    return true;
}

constexpr SiteRoute kKu6Routes[] = {
    {[](const SiteHosts& h) { return HttpAddress(h.Of<Ku6Hosts>().video, "/show/"); }, Ku6Show},
    {[](const SiteHosts& h) { return HttpAddress(h.Of<Ku6Hosts>().video, "/special/"); }, Ku6Special},
};

bool OnKu6Domain(std::string_view page, const SiteHosts& h)
{
    const std::string& domain = h.Of<Ku6Hosts>().domain;
    // An empty domain setting matches no page.
    return !domain.empty() && Contains(page, domain);
}

constexpr SiteQuirks kKu6Quirks{
    // The image server's files are never videos.
    .notVideo =
        [](std::string_view videourl, const SiteHosts& h) {
            constexpr std::string_view scheme = "http://";
            return videourl.starts_with(scheme) && videourl.substr(scheme.size()).starts_with(h.Of<Ku6Hosts>().image);
        },
    // The player sizes its stand-by video by the real one: the domain in the
    // page address's exact letter case.
    .durationMode = OnKu6Domain,
    // A cached player would play on without asking through the proxy.
    .playerCache =
        [](std::string_view lowerPage, const SiteHosts& h) {
            // Pages off the domain give an empty string.
            return OnKu6Domain(lowerPage, h) ? "http://" + h.Of<Ku6Hosts>().player + "/podcast/swf/" : std::string();
        },
    .blockedNavigations =
        [](const SiteHosts& h) {
            return std::vector<std::string>{"http://" + h.Of<Ku6Hosts>().infoFrame + "/FlvHtmlInfo/bottom.asp",
                                            h.Of<Ku6Hosts>().topic};
        },
};

} // namespace

// The name, the routes, the parser adapted through ParsedBy and the quirks together form the
// site's entry.
const VideoSite kKu6Site{"ku6", kKu6Routes, ParsedBy<ParseKu6>, kKu6Quirks};

} // namespace flickport
