#pragma once
// One proxied client connection: reads requests, rewrites each for the
// upstream server, relays the answer and keeps the connection while the
// keep-alive rule allows. The three proxies share this code; their
// RelayProfile says where they differ.

#include <memory>
#include <string>

#include "platform/tcp_socket.h"
#include "proxy/connection_stopper.h"
#include "proxy/relay_branch.h"
#include "proxy/relay_profile.h"

namespace flickport {

class HttpRelay final : private RelayConnection {
public:
    HttpRelay(TcpSocket client, std::shared_ptr<const RelayProfile> profile, ConnectionStopper& stopper);
    HttpRelay(const HttpRelay&) = delete;
    HttpRelay& operator=(const HttpRelay&) = delete;
    ~HttpRelay();

    // Serves requests until the connection ends; both sockets are closed then.
    void run();

private:
    bool serveRequest();
    // The request head, within the profile's head deadline.
    bool readRequest(RelayExchange& x, const std::string& token);
    bool readRequestHead(RelayExchange& x, const std::string& token);
    void rewriteForUpstream(RelayExchange& x);
    bool connectUpstreamFor(const RelayExchange& x);
    bool readResponseHead(RelayExchange& x);
    void relayResponseBody(const RelayExchange& x);
    bool openUpstream(const std::string& host, const std::string& port);

    TcpSocket& client() override { return client_; }
    TcpSocket& upstream() override { return upstream_; }
    void closeUpstream() override;
    bool reconnectUpstream(const RelayExchange& x) override;
    bool stopRequested() const override { return stopper_.stopRequested(); }
    Millis timeout() const override { return timeout_; }

    std::shared_ptr<const RelayProfile> profile_;
    ConnectionStopper& stopper_;
    std::unique_ptr<RelayBranch> branch_;
    TcpSocket client_;
    TcpSocket upstream_;
    std::string clientAddress_;
    std::string lasthost_;
    std::string lastport_;
    Millis timeout_;
};

} // namespace flickport
