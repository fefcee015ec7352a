#pragma once
// The three proxies as descriptions of the one listener and the one relay:
// the main proxy (TServiceThread / TTCPHttpThrd) and the PAC proxy
// (TServiceThread_true / TTCPHttpThrd_true) serve this machine on 127.0.0.1
// and leave the common path through their branches; the LAN proxy
// (TServiceThread_true2 / TTCPHttpThrd_true2) serves other machines that
// carry the token, as a plain relay that never reaches this machine's own
// addresses.

#include <functional>
#include <memory>
#include <string>

#include "core/pyxinfo.h"
#include "proxy/relay_branch.h"
#include "proxy/service_listener.h"
#include "sockets/dialer.h"

namespace flickport {

inline constexpr std::size_t kLanMaxConnections = 512;
inline constexpr Millis kLanHeadDeadline{30000};

// What the proxies take from the library around them.
struct ProxyEnvironment {
    WorkerSpawner spawn;
    std::function<std::string()> guid;                        // the LAN token
    std::function<std::unique_ptr<RelayBranch>()> mainBranch; // empty: plain relay
    std::function<std::unique_ptr<RelayBranch>()> pacBranch;  // empty: plain relay
    std::shared_ptr<const Dialer> dialer;                     // the system's when null
    // Tests only: their fake origins live on loopback, where the LAN proxy
    // must otherwise never go.
    bool lanMayReachLoopback = false;
    Millis timeout = kDefaultSocketTimeout;
    // The LAN proxy faces other machines that have not shown the token yet:
    // it serves a bounded number of them at once and gives each request
    // head a deadline.
    std::size_t lanMaxConnections = kLanMaxConnections;
    Millis lanHeadDeadline = kLanHeadDeadline;
};

struct TTCPHttpThrd {
    static RelayProfile Profile(const ProxyEnvironment& env);
};
struct TTCPHttpThrd_true {
    static RelayProfile Profile(const ProxyEnvironment& env);
};
struct TTCPHttpThrd_true2 {
    static RelayProfile Profile(const ProxyEnvironment& env);
};

class TServiceThread final : public ServiceListener {
public:
    TServiceThread(std::shared_ptr<Tpyxinfo> info, const ProxyEnvironment& env);
};

class TServiceThread_true final : public ServiceListener {
public:
    TServiceThread_true(std::shared_ptr<Tpyxinfo> info, const ProxyEnvironment& env);
};

class TServiceThread_true2 final : public ServiceListener {
public:
    TServiceThread_true2(std::shared_ptr<Tpyxinfo> info, const ProxyEnvironment& env);
};

std::unique_ptr<ProxyListener> MakeProxyListener(ProxyKind kind, std::shared_ptr<Tpyxinfo> info,
                                                 const ProxyEnvironment& env);

} // namespace flickport
