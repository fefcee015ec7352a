#pragma once
// What makes one proxy's workers differ from another's: who may connect,
// the token the LAN proxy wants, the branch of the main and PAC proxies, and
// where upstream connections may go.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "proxy/client_rule.h"
#include "proxy/relay_branch.h"
#include "sockets/dialer.h"
#include "sockets/tcp_socket.h"

namespace flickport {

struct RelayProfile {
    ClientRule clients = ClientRule::localOnly;
    // The LAN token, read afresh for every request; the LAN proxy only.
    std::function<std::string()> token;
    // One branch per connection; plain relaying when empty.
    BranchFactory branch;
    // Name resolution for upstream connections; the system's when null.
    std::shared_ptr<const Dialer> dialer;
    // Refuse upstream addresses of this machine (loopback and its own
    // interfaces): other machines must not reach the local-only proxies or
    // services through us, nor make the proxy relay to itself in a loop.
    bool refuseLocalUpstream = false;
    // Every receive, every send and a tunnel's silence wait at most this long.
    Millis timeout = kDefaultSocketTimeout;
    // How long a request head may take in all, from waiting for its first
    // line to the empty line; no limit when 0.
    Millis headDeadline{0};
    // Connections served at once; one past it is closed at once. No limit
    // when 0.
    std::size_t maxConnections = 0;
};

} // namespace flickport
