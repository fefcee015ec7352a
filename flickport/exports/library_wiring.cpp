#include "exports/library_wiring.h"

#include <iterator>

#include "detection/main_video_branch.h"
#include "forms/proxy_form.h"
#include "pac/pac_video_branch.h"
#include "web/web_form.h"

namespace flickport {
namespace {

// Main and PAC serve this machine alone, so they listen on loopback only;
// the LAN proxy serves other machines.
constexpr const char* kThisMachine = "127.0.0.1";
constexpr const char* kEveryAddress = "0.0.0.0";

using BranchMaker = std::unique_ptr<RelayBranch> (*)(std::weak_ptr<VideoHub> owner);

template <class Branch>
std::unique_ptr<RelayBranch> MakeBranch(std::weak_ptr<VideoHub> owner)
{
    return std::make_unique<Branch>(std::move(owner));
}

struct ProxyRow {
    ProxyKind kind;
    const char* bindAddress;
    SharedText Tpyxinfo::*port;
    ClientRule clients;
    BranchMaker branch; // null: plain relay
};

// clang-format off
constexpr ProxyRow kProxies[] = {
    // kind           bind address   port of the settings  who may connect               branch
    {ProxyKind::Main, kThisMachine,  &Tpyxinfo::port,      ClientRule::localOnly,        &MakeBranch<MainVideoBranch>},
    {ProxyKind::Pac,  kThisMachine,  &Tpyxinfo::porttrue,  ClientRule::localOnly,        &MakeBranch<PacVideoBranch>},
    {ProxyKind::Lan,  kEveryAddress, &Tpyxinfo::porttrue2, ClientRule::remoteWithToken,  nullptr},
};
// clang-format on

constexpr bool RowsInKindOrder()
{
    for (std::size_t i = 0; i < std::size(kProxies); ++i) {
        if (kProxies[i].kind != ProxyKind(i))
            return false;
    }
    return std::size(kProxies) == 3;
}
static_assert(RowsInKindOrder(), "one row per proxy kind, in the order of ProxyKind");

std::weak_ptr<VideoHub> OwnerOf(const std::shared_ptr<Tpyxinfo>& info)
{
    return info ? info->owner : std::weak_ptr<VideoHub>();
}

} // namespace

FrameParts LibraryParts()
{
    FrameParts parts;
    parts.makeListener = [](ProxyKind kind, std::shared_ptr<Tpyxinfo> info) -> std::unique_ptr<ProxyListener> {
        const ProxyEnvironment env = LibraryProxyEnvironment(info);
        return MakeLibraryListener(kind, std::move(info), env);
    };
    parts.makePage = [](TproxyForm& form) -> std::shared_ptr<PageWindow> {
        auto page = TwebForm::Create(PagePlatform{form.messageloop, form.internet, form.urlcache});
        page->SetInfo(form.Info());
        return page;
    };
    return parts;
}

ProxyDescription LibraryProxy(ProxyKind kind, std::weak_ptr<VideoHub> owner)
{
    const ProxyRow& row = kProxies[std::size_t(kind)];
    ProxyDescription proxy{row.bindAddress, row.port, row.clients, {}};
    if (row.branch)
        proxy.branch = [make = row.branch, owner = std::move(owner)] { return make(owner); };
    return proxy;
}

ProxyEnvironment LibraryProxyEnvironment(const std::shared_ptr<Tpyxinfo>& info)
{
    const std::weak_ptr<VideoHub> owner = OwnerOf(info);
    ProxyEnvironment env;
    // The accept loops end before the hub's thread group does (the settings
    // window destroys its listeners first), so the loop may keep the group's
    // address; holding the hub itself there could make an accept loop its
    // last owner.
    if (const auto hub = owner.lock()) {
        ThreadGroup* group = &hub->Threads();
        env.spawn = [group](std::function<void(std::stop_token)> body) { return group->Spawn(std::move(body)); };
    }
    env.guid = [owner] {
        const auto hub = owner.lock();
        return hub ? hub->Guid() : std::string();
    };
    return env;
}

std::unique_ptr<ServiceListener> MakeLibraryListener(ProxyKind kind, std::shared_ptr<Tpyxinfo> info,
                                                     const ProxyEnvironment& env)
{
    ProxyDescription proxy = LibraryProxy(kind, OwnerOf(info));
    return MakeProxyListener(proxy, std::move(info), env);
}

} // namespace flickport
