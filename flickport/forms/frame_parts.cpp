/*
 * LibraryParts fills the two makers of FrameParts with the library's real listeners and page
 * window. The page is built on the form's message loop, internet settings and URL cache. Every
 * other field keeps its default.
 */
#include "forms/frame_parts.h"

#include "forms/proxy_form.h"
#include "proxy/proxy_services.h"
#include "web/web_form.h"

namespace flickport {

FrameParts LibraryParts()
{
    FrameParts parts;
    // Each listener gets an environment derived from the same shared settings object.
    parts.makeListener = [](ProxyKind kind, std::shared_ptr<Tpyxinfo> info) {
        const ProxyEnvironment env = LibraryProxyEnvironment(info);
        return MakeProxyListener(kind, std::move(info), env);
    };
    parts.makePage = [](TproxyForm& form) -> std::shared_ptr<PageWindow> {
        auto page = TwebForm::Create(PagePlatform{form.messageloop, form.internet, form.urlcache});
        page->SetInfo(form.info);
        return page;
    };
    return parts;
}

} // namespace flickport
