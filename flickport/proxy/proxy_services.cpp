/*
 * Builds the listener for one proxy description. The relay profile comes from the proxy's client
 * rule and the shared environment, and it is then fixed in one shared const profile that every
 * worker reads.
 */
#include "proxy/proxy_services.h"

namespace flickport {
namespace {

RelayProfile ProfileOf(const ProxyDescription& proxy, const ProxyEnvironment& env)
{
    RelayProfile profile{proxy.clients, {}, proxy.branch, env.dialer, false, env.timeout};
    // Only the proxy that checks the token gets the token source, the loopback refusal, the head
    // deadline and the connection cap. The other proxies keep no deadline and no cap.
    if (proxy.clients == ClientRule::remoteWithToken) {
        profile.token = env.guid;
        profile.refuseLocalUpstream = !env.lanMayReachLoopback;
        profile.headDeadline = env.lanHeadDeadline;
        profile.maxConnections = env.lanMaxConnections;
    }
    return profile;
}

} // namespace

std::unique_ptr<ServiceListener> MakeProxyListener(const ProxyDescription& proxy, std::shared_ptr<Tpyxinfo> info,
                                                   const ProxyEnvironment& env)
{
    ServiceDescription service{proxy.bindAddress, proxy.port,
                               std::make_shared<const RelayProfile>(ProfileOf(proxy, env))};
    return std::make_unique<ServiceListener>(std::move(service), std::move(info), env.spawn);
}

} // namespace flickport
