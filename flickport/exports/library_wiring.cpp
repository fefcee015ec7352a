#include "exports/library_wiring.h"

#include "core/video_hub.h"
#include "detection/main_video_branch.h"
#include "forms/proxy_form.h"
#include "pac/pac_video_branch.h"
#include "web/web_form.h"

namespace flickport {

FrameParts LibraryParts()
{
    FrameParts parts;
    parts.makeListener = [](ProxyKind kind, std::shared_ptr<Tpyxinfo> info) {
        const ProxyEnvironment env = LibraryProxyEnvironment(info);
        return MakeProxyListener(kind, std::move(info), env);
    };
    parts.makePage = [](TproxyForm& form) -> std::shared_ptr<PageWindow> {
        auto page = TwebForm::Create(PagePlatform{form.messageloop, form.internet, form.urlcache});
        page->SetInfo(form.Info());
        return page;
    };
    return parts;
}

ProxyEnvironment LibraryProxyEnvironment(const std::shared_ptr<Tpyxinfo>& info)
{
    std::weak_ptr<VideoHub> owner = info ? info->owner : std::weak_ptr<VideoHub>();
    ProxyEnvironment env;
    // The accept loops end before the hub's thread group does (the settings
    // window destroys its listeners first), so the loop may keep the group's
    // address; holding the hub itself there could make an accept loop its
    // last owner.
    if (const auto hub = owner.lock()) {
        ThreadGroup* group = &hub->Threads();
        env.spawn = [group](std::function<void(std::stop_token)> body) { return group->Spawn(std::move(body)); };
    }
    env.mainBranch = [owner] { return std::make_unique<MainVideoBranch>(owner); };
    env.pacBranch = [owner] { return std::make_unique<PacVideoBranch>(owner); };
    env.guid = [owner] {
        const auto hub = owner.lock();
        return hub ? hub->Guid() : std::string();
    };
    return env;
}

} // namespace flickport
