#pragma once
// One proxied client connection: reads requests, rewrites each for the
// upstream server, relays the answer and keeps the connection while the
// keep-alive rule allows. The three proxies share this code; their
// RelayProfile says where they differ.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "proxy/body_upload.h"
#include "proxy/connection_stopper.h"
#include "proxy/relay_branch.h"
#include "proxy/relay_profile.h"
#include "sockets/stop_wake.h"
#include "sockets/tcp_socket.h"

namespace flickport {

class HttpRelay final : private RelayConnection {
public:
    HttpRelay(TcpSocket client, std::shared_ptr<const RelayProfile> profile, ConnectionStopper& stopper);
    HttpRelay(const HttpRelay&) = delete;
    HttpRelay& operator=(const HttpRelay&) = delete;
    ~HttpRelay();

    // Serves requests until the connection ends; both sockets are closed then.
    void Run();

private:
    bool ServeRequest();
    // The request head, within the profile's head deadline.
    bool ReadRequest(RelayExchange& x, const std::string& token);
    bool ReadRequestHead(RelayExchange& x, const std::string& token);
    void RewriteForUpstream(RelayExchange& x);
    bool ConnectUpstreamFor(const RelayExchange& x);
    // The request's body, if any, while the upstream is watched for an
    // answer that comes before all of it.
    Upload SendRequestBody(const RelayExchange& x);
    // Interim answers go on to a client that takes them.
    InterimSink InterimSinkFor(const RelayExchange& x);
    // False when there is no reply to read; a reply not to pass on sets
    // x.replyFault. `early`: a head the upload already read.
    bool ReadResponseHead(RelayExchange& x, std::optional<ReplyHead> early);
    // False when the connection cannot go on after the body.
    bool RelayResponseBody(const RelayExchange& x);
    // A fault a branch met before the head goes out: the client gets the 502
    // page instead.
    std::optional<ReplyFault> FaultBeforeHead(const RelayExchange& x);
    // The 502 page in place of the reply; the connection then ends (false).
    bool RefuseReply(ReplyFault fault);
    bool OpenUpstream(const std::string& host, const std::string& port);

    TcpSocket& Client() override { return client_; }
    TcpSocket& Upstream() override { return upstream_; }
    void CloseUpstream() override;
    bool ReconnectUpstream(const RelayExchange& x);
    bool StopRequested() const override { return stopper_.StopRequested(); }
    Millis Timeout() const override { return timeout_; }

    std::shared_ptr<const RelayProfile> profile_;
    ConnectionStopper& stopper_;
    std::unique_ptr<RelayBranch> branch_;
    TcpSocket client_;
    TcpSocket upstream_;
    // Wakes the upstream socket's waits, its connect included, on a stop.
    std::shared_ptr<const StopWake> upstreamWake_;
    std::string clientAddress_;
    std::string lasthost_;
    std::string lastport_;
    Millis timeout_;
    // The upstream answered before the client's body was all in: what the
    // client may still send when the connection ends.
    std::uint64_t uploadLeft_ = 0;
};

} // namespace flickport
