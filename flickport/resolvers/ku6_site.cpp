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

namespace {

bool ParseKu6Body(ResolverSession& thread, ResultList& list, const std::string& body)
{
    const auto data = body.find("{\"data\":");
    if (data == std::string::npos)
        return false;
    const std::string_view text = std::string_view(body).substr(data);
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
            part = "http://" + thread.Hosts().ku6.backup + part.substr(s);
        std::string reply;
        std::string head;
        if (!thread.FetchPage(part, reply, head, FetchKind::Ku6File))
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
    plan.apiurl = HttpAddress(in.hosts.ku6.video, "/fetchVideo4Player/" + LastPathPart(in.page));
    return true;
}

bool Ku6Special(const RouteInput& in, ResolverPlan& plan)
{
    plan.apiurl = in.page;
    return true;
}

constexpr SiteRoute kKu6Routes[] = {
    {[](const SiteHosts& h) { return HttpAddress(h.ku6.video, "/show/"); }, Ku6Show},
    {[](const SiteHosts& h) { return HttpAddress(h.ku6.video, "/special/"); }, Ku6Special},
};

bool OnKu6Domain(std::string_view page, const SiteHosts& h)
{
    return !h.ku6.domain.empty() && Contains(page, h.ku6.domain);
}

constexpr SiteQuirks kKu6Quirks{
    // The image server's files are never videos.
    .notVideo =
        [](std::string_view videourl, const SiteHosts& h) {
            constexpr std::string_view scheme = "http://";
            return videourl.starts_with(scheme) && videourl.substr(scheme.size()).starts_with(h.ku6.image);
        },
    // The player sizes its stand-by video by the real one: the domain in the
    // page address's exact letter case.
    .durationMode = OnKu6Domain,
    // A cached player would play on without asking through the proxy.
    .playerCache =
        [](std::string_view lowerPage, const SiteHosts& h) {
            return OnKu6Domain(lowerPage, h) ? "http://" + h.ku6.player + "/podcast/swf/" : std::string();
        },
    .blockedNavigations =
        [](const SiteHosts& h) {
            return std::vector<std::string>{"http://" + h.ku6.infoFrame + "/FlvHtmlInfo/bottom.asp", h.ku6.topic};
        },
};

} // namespace

const VideoSite kKu6Site{"ku6", kKu6Routes, ParsedBy<ParseKu6>, kKu6Quirks};

} // namespace flickport
