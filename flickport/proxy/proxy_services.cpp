#include "proxy/proxy_services.h"

namespace flickport {
namespace {

constexpr const char* kLocalOnlyAddress = "127.0.0.1";
constexpr const char* kEveryAddress = "0.0.0.0";

template <class Worker>
ServiceDescription Describe(const char* bindAddress, SharedText Tpyxinfo::*port, const ProxyEnvironment& env)
{
    return {bindAddress, port, std::make_shared<const RelayProfile>(Worker::Profile(env))};
}

} // namespace

RelayProfile TTCPHttpThrd::Profile(const ProxyEnvironment& env)
{
    return {ClientRule::localOnly, {}, env.mainBranch, env.dialer, false, env.timeout};
}

RelayProfile TTCPHttpThrd_true::Profile(const ProxyEnvironment& env)
{
    return {ClientRule::localOnly, {}, env.pacBranch, env.dialer, false, env.timeout};
}

RelayProfile TTCPHttpThrd_true2::Profile(const ProxyEnvironment& env)
{
    return {ClientRule::remoteWithToken,
            env.guid,
            {},
            env.dialer,
            !env.lanMayReachLoopback,
            env.timeout,
            env.lanHeadDeadline,
            env.lanMaxConnections};
}

TServiceThread::TServiceThread(std::shared_ptr<Tpyxinfo> info, const ProxyEnvironment& env)
    : ServiceListener(Describe<TTCPHttpThrd>(kLocalOnlyAddress, &Tpyxinfo::port, env), std::move(info), env.spawn)
{}

TServiceThread_true::TServiceThread_true(std::shared_ptr<Tpyxinfo> info, const ProxyEnvironment& env)
    : ServiceListener(Describe<TTCPHttpThrd_true>(kLocalOnlyAddress, &Tpyxinfo::porttrue, env), std::move(info),
                      env.spawn)
{}

TServiceThread_true2::TServiceThread_true2(std::shared_ptr<Tpyxinfo> info, const ProxyEnvironment& env)
    : ServiceListener(Describe<TTCPHttpThrd_true2>(kEveryAddress, &Tpyxinfo::porttrue2, env), std::move(info),
                      env.spawn)
{}

std::unique_ptr<ProxyListener> MakeProxyListener(ProxyKind kind, std::shared_ptr<Tpyxinfo> info,
                                                 const ProxyEnvironment& env)
{
    switch (kind) {
    case ProxyKind::Main:
        return std::make_unique<TServiceThread>(std::move(info), env);
    case ProxyKind::Pac:
        return std::make_unique<TServiceThread_true>(std::move(info), env);
    case ProxyKind::Lan:
        return std::make_unique<TServiceThread_true2>(std::move(info), env);
    }
    return nullptr;
}

} // namespace flickport
