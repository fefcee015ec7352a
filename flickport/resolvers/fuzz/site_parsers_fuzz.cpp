// Every site parser of the site table on arbitrary replies, and the youku and
// qq address routines on arbitrary seeds, keys and server types. A site added
// to the table is fuzzed without an edit here.
#include <cstdint>

#include "fuzz_session.h"
#include "resolvers/qq_addresses.h"
#include "resolvers/site_chain.h"
#include "resolvers/site_hosts.h"
#include "resolvers/sohu_blog_site.h"
#include "resolvers/youku_file_id.h"

using namespace flickport;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    FuzzSession session(data);
    session.StopAfter(data.ConsumeIntegralInRange(-1, 8));
    const auto sites = SiteTable();
    // Past the table: the youku, then the qq address routines.
    const std::size_t which = data.ConsumeIntegralInRange<std::size_t>(0, sites.size() + 1);
    const std::string extra = data.ConsumeRandomLengthString(64);
    const std::string body = data.ConsumeRandomLengthString(1 << 16);
    if (which < sites.size()) {
        const VideoSite& site = *sites[which];
        if (!site.parse)
            return 0;
        ResolverPlan plan;
        plan.site = &site;
        plan.videoId = extra;
        plan.blocks = data.ConsumeIntegralInRange<std::int32_t>(-1, 16);
        const auto list = site.parse(session, plan, body);
        if (list && list->size() > 1000)
            __builtin_trap(); // no parser yields more than its input holds
    } else if (which == sites.size()) {
        const auto mixed = YoukuMixedAlphabet(data.ConsumeIntegral<std::int32_t>());
        if (mixed)
            YoukuFileId(body, *mixed);
        YoukuKey(extra, body);
    } else {
        QqVideoUrl(session.Hosts(), body, data.ConsumeIntegral<int>());
        QqPathHash(body);
        CountFields(body, extra.empty() ? ',' : extra[0]);
    }
    return 0;
}
