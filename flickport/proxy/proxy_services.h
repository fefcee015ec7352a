#pragma once
// The three proxies as descriptions of the one listener and the one relay.
// The caller says, for each proxy, where it listens, which port of the
// settings it binds, who may use it and the branch its workers leave the
// common path through (exports/library_wiring.cpp holds the library's own
// table); the environment holds what all three share. A proxy for other
// machines also gets the limits below and never reaches this machine's own
// addresses unless the environment allows it.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "core/pyxinfo.h"
#include "proxy/client_rule.h"
#include "proxy/relay_branch.h"
#include "proxy/service_listener.h"
#include "sockets/dialer.h"

namespace flickport {

inline constexpr std::size_t kLanMaxConnections = 512;
inline constexpr Millis kLanHeadDeadline{30000};

// One proxy.
struct ProxyDescription {
    std::string bindAddress;              // numeric
    SharedText Tpyxinfo::*port = nullptr; // which port of the settings it binds
    ClientRule clients = ClientRule::localOnly;
    BranchFactory branch; // empty: plain relay
};

// What the proxies take from the library around them.
struct ProxyEnvironment {
    WorkerSpawner spawn;
    std::function<std::string()> guid;    // the LAN token
    std::shared_ptr<const Dialer> dialer; // the system's when null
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

// A listener, created suspended, for the described proxy over the settings.
std::unique_ptr<ServiceListener> MakeProxyListener(const ProxyDescription& proxy, std::shared_ptr<Tpyxinfo> info,
                                                   const ProxyEnvironment& env);

} // namespace flickport
