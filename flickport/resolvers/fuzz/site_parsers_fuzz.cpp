// Every site parser on arbitrary replies, and the youku and qq address
// routines on arbitrary seeds, keys and server types.
#include <cstdint>

#include "fuzz_session.h"
#include "resolvers/cctv_act_site.h"
#include "resolvers/cctv_video_site.h"
#include "resolvers/ku6_site.h"
#include "resolvers/qq_addresses.h"
#include "resolvers/qq_site.h"
#include "resolvers/sina_site.h"
#include "resolvers/site_hosts.h"
#include "resolvers/sohu_blog_site.h"
#include "resolvers/sohu_tv_site.h"
#include "resolvers/tudou_site.h"
#include "resolvers/youku_file_id.h"
#include "resolvers/youku_site.h"

using namespace flickport;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    FuzzSession session(data);
    session.StopAfter(data.ConsumeIntegralInRange(-1, 8));
    const int which = data.ConsumeIntegralInRange(0, 10);
    const std::string extra = data.ConsumeRandomLengthString(64);
    const std::string body = data.ConsumeRandomLengthString(1 << 16);
    ResultList list;
    std::int32_t count = data.ConsumeBool() ? 0 : data.ConsumeIntegral<std::int32_t>();
    switch (which) {
    case 0:
        ParseKu6(session, list, body);
        break;
    case 1:
        ParseYouku(session, list, body);
        break;
    case 2:
        ParseSina(session, list, body);
        break;
    case 3:
        ParseTudou(session, list, body);
        break;
    case 4:
        ParseSohuBlog(session, list, body, count);
        break;
    case 5:
        ParseSohuTv(session, list, body, count);
        break;
    case 6:
        ParseCctvAct(session, list, body);
        break;
    case 7:
        ParseCctvVideo(session, list, body);
        break;
    case 8:
        ParseQq(session, list, body, extra);
        break;
    case 9: {
        const auto mixed = YoukuMixedAlphabet(data.ConsumeIntegral<std::int32_t>());
        if (mixed)
            YoukuFileId(body, *mixed);
        YoukuKey(extra, body);
        break;
    }
    default:
        QqVideoUrl(session.Hosts(), body, data.ConsumeIntegral<int>());
        QqPathHash(body);
        CountFields(body, extra.empty() ? ',' : extra[0]);
        break;
    }
    if (list.size() > 1000)
        __builtin_trap(); // no parser yields more than its input holds
    return 0;
}
