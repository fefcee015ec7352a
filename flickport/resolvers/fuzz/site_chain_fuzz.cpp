// The site chain on arbitrary page addresses and page texts. Whatever the
// page holds, a request built from the plan's service address either is
// refused as unsafe or is exactly one request head.
#include <algorithm>
#include <cstdint>

#include "fuzz_session.h"
#include "resolvers/request_text.h"
#include "resolvers/site_chain.h"
#include "sockets/port_text.h"
#include "sockets/url_parts.h"

using namespace flickport;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size)
{
    FuzzedDataProvider data(bytes, size);
    FuzzSession session(data);
    const std::uint32_t tick = data.ConsumeIntegral<std::uint32_t>();
    const std::string page = data.ConsumeRandomLengthString(512);
    const ResolverPlan plan = ResolveSite(session, page, tick);
    if (!plan.site)
        return 0;
    const UrlParts parts = SplitUrl(plan.apiurl);
    const std::string target = parts.Target();
    // The thread sends nothing unless these hold (the port is parsed to connect).
    if (!IsSafeRequestText(target) || !IsSafeRequestText(parts.host) || !ParsePortText(parts.port))
        return 0;
    const std::string request = ApiRequestText(target, parts.host, parts.port);
    const auto count = [&](char c) { return std::count(request.begin(), request.end(), c); };
    std::size_t pairs = 0;
    for (std::size_t at = request.find("\r\n"); at != std::string::npos; at = request.find("\r\n", at + 2))
        ++pairs;
    // Six header lines and the empty line, nothing else.
    if (count('\n') != 7 || count('\r') != 7 || pairs != 7 || !request.ends_with("\r\n\r\n"))
        __builtin_trap();
    return 0;
}
