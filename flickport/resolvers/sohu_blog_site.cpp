#include "resolvers/sohu_blog_site.h"

#include <algorithm>

#include "resolvers/parser_guard.h"
#include "resolvers/site_hosts.h"
#include "resolvers/text_markers.h"

namespace flickport {

int CountFields(std::string_view text, char c)
{
    const auto found = static_cast<int>(std::count(text.begin(), text.end(), c));
    return found + ((text.empty() || text.back() != c) ? 1 : 0);
}

namespace {

bool ParseSohuBlogBody(ResultList& list, const std::string& text, std::int32_t& count)
{
    if (!Contains(text, "\"data\":"))
        return false;
    if (count == 0) {
        const auto ids = FindValueAfter(text, "\"fileIds\":\"", "\",");
        if (!ids)
            return false;
        const std::string trimmed = TrimText(*ids);
        if (trimmed.empty())
            return false;
        count = CountFields(trimmed, ',');
        return true;
    }
    const auto url = FindValueAfter(text, "\"flvUrl\":\"", "\",");
    if (!url)
        return false;
    if (!url->empty())
        list.push_back(*url);
    return true;
}

} // namespace

bool ParseSohuBlog(ResolverSession&, ResultList& list, const std::string& body, std::int32_t& count)
{
    return RunParser(body, [&](const std::string& text) { return ParseSohuBlogBody(list, text, count); });
}

namespace {

// The video-information address of one block.
std::string SohuBlogInfoAddress(const SiteHosts& hosts, const std::string& id, std::int32_t block)
{
    return HttpAddress(hosts.Of<SohuBlogHosts>().blog, "/videinfo.jhtml?m=view&id=" + id + "&outType=3&from=1&block=" +
                                                           std::to_string(block) + "&time=0");
}

// The service request asks for the page itself; the block count comes from
// the information service's block 0.
bool SohuBlog(const RouteInput& in, ResolverPlan& plan)
{
    plan.videoId = LastPathPart(in.page);
    plan.apiurl = SohuBlogInfoAddress(in.hosts, plan.videoId, 0);
    plan.splitApiUrl = false;
    std::string body;
    std::string head;
    ResultList unused;
    std::int32_t count = 0;
    if (!in.thread.FetchPage(plan.apiurl, body, head, kPlainPage) || !ParseSohuBlog(in.thread, unused, body, count)) {
        plan.endThread = true;
        return false;
    }
    plan.blocks = count;
    return true;
}

// Blocks 1 to n of the video-information service, one address each; the
// walk ends at the first failed fetch, the resolution when the thread is told
// to stop. The service's own reply is not read.
std::optional<ResultList> SohuBlogBlocks(ResolverSession& thread, const ResolverPlan& plan, const std::string&)
{
    ResultList list;
    std::int32_t count = plan.blocks;
    for (std::int32_t block = 1; block <= plan.blocks; ++block) {
        if (thread.Terminated())
            return std::nullopt;
        std::string body;
        std::string head;
        if (!thread.FetchPage(SohuBlogInfoAddress(thread.Hosts(), plan.videoId, block), body, head, kPlainPage))
            break;
        ParseSohuBlog(thread, list, body, count);
    }
    return list;
}

constexpr SiteRoute kSohuBlogRoutes[] = {
    {[](const SiteHosts& h) { return HttpAddress(h.Of<SohuBlogHosts>().blog, "/u/vw/"); }, SohuBlog},
};

} // namespace

const VideoSite kSohuBlogSite{"sohu blog", kSohuBlogRoutes, SohuBlogBlocks};

} // namespace flickport
