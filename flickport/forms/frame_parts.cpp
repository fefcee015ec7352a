#include "forms/frame_parts.h"

#include "proxy/proxy_services.h"

namespace flickport {

FrameParts LibraryParts()
{
    FrameParts parts;
    parts.makeListener = [](ProxyKind kind, std::shared_ptr<Tpyxinfo> info) {
        const ProxyEnvironment env = LibraryProxyEnvironment(info);
        return MakeProxyListener(kind, std::move(info), env);
    };
    parts.makePage = [](TproxyForm&) -> std::shared_ptr<PageWindow> { return nullptr; };
    return parts;
}

} // namespace flickport
