#include "proxy/proxy_services.h"

namespace flickport {
namespace {

constexpr const char* kLocalOnlyAddress = "127.0.0.1";
constexpr const char* kEveryAddress = "0.0.0.0";

template <class Worker>
ServiceDescription describe(const char* bindAddress, const ProxyEnvironment& env)
{
    return {bindAddress, std::make_shared<const RelayProfile>(Worker::profile(env))};
}

} // namespace

RelayProfile TTCPHttpThrd::profile(const ProxyEnvironment& env)
{
    return {ClientRule::localOnly, {}, env.mainBranch, env.dialer, false};
}

RelayProfile TTCPHttpThrd_true::profile(const ProxyEnvironment& env)
{
    return {ClientRule::localOnly, {}, env.pacBranch, env.dialer, false};
}

RelayProfile TTCPHttpThrd_true2::profile(const ProxyEnvironment& env)
{
    return {ClientRule::remoteWithToken, env.guid, {}, env.dialer, !env.lanMayReachLoopback};
}

TServiceThread::TServiceThread(const ProxyEnvironment& env)
    : ProxyListener(describe<TTCPHttpThrd>(kLocalOnlyAddress, env), env.spawn)
{
}

TServiceThread_true::TServiceThread_true(const ProxyEnvironment& env)
    : ProxyListener(describe<TTCPHttpThrd_true>(kLocalOnlyAddress, env), env.spawn)
{
}

TServiceThread_true2::TServiceThread_true2(const ProxyEnvironment& env)
    : ProxyListener(describe<TTCPHttpThrd_true2>(kEveryAddress, env), env.spawn)
{
}

} // namespace flickport
