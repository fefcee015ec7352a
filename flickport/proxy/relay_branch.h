#pragma once
// Where a proxy's own behaviour leaves the shared relay. The main and PAC
// proxies supply a RelayBranch; the relay calls it after reading the
// client's request, for each header line of the response, and once the
// response head is complete, before anything of it reaches the client.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "http/head_reader.h"
#include "proxy/reply_head.h"
#include "sockets/tcp_socket.h"
#include "sockets/url_parts.h"

namespace flickport {

// One request and its response as the relay has read them so far.
struct RelayExchange {
    std::string firstLine; // the request line as the client sent it
    RequestLine request;
    std::vector<std::string> headers;      // request head, later the response head
    std::vector<std::string> proxyheaders; // the client's "Proxy-" lines, never sent
    bool keepAlive = false;
    std::int64_t requestLength = 0;
    bool codedBody = false; // the request's body comes in a transfer coding
    // The request's Content-Length lines do not name one length, a line of
    // its head holds a control character, a line is folded, or a header name
    // ends in a blank: the relay and the upstream server could read the
    // request to different ends.
    bool unframedBody = false;
    bool controlInHead = false;
    bool foldedHead = false;
    bool blankBeforeColon = false;

    UrlParts url;             // from the request URI
    std::string target;       // origin-form target
    std::string requestText;  // exactly what went upstream (head only)
    std::string videoAddress; // "http://" host ":" port target

    StatusLine status;
    std::int64_t responseLength = -1; // -1: none, or a transfer coding frames the body
    bool chunked = false;
    // Set: the response is not passed on; the client gets the 502 page.
    std::optional<ReplyFault> replyFault;

    // The response head read from upstream becomes the one the client gets.
    void TakeReply(ReplyHead head)
    {
        status = std::move(head.status);
        headers = std::move(head.lines);
        responseLength = head.length;
        chunked = head.chunked;
        replyFault = head.fault;
        keepAlive = keepAlive && !head.announcesClose;
    }
};

// What the relay offers a branch on the connection it serves.
class RelayConnection {
public:
    virtual TcpSocket& Client() = 0;
    virtual TcpSocket& Upstream() = 0;
    // Close the upstream only through this, so a stop request never touches
    // a socket that is gone.
    virtual void CloseUpstream() = 0;
    virtual bool StopRequested() const = 0;
    virtual Millis Timeout() const = 0;

protected:
    ~RelayConnection() = default;
};

enum class BranchStep { proceed, endConnection };

class RelayBranch {
public:
    virtual ~RelayBranch() = default;
    // After the request head was read, before the URI is split.
    virtual BranchStep AtRequest(RelayConnection&, RelayExchange&) { return BranchStep::proceed; }
    // Each header line of the final response, as read.
    virtual void AtResponseHeader(RelayConnection&, RelayExchange&, std::string_view /*line*/) {}
    // The response head is complete and the keep-alive rule applied. A branch
    // that puts bytes back (TcpSocket::Unreceive) has them relayed as body.
    virtual BranchStep AtResponseHead(RelayConnection&, RelayExchange&) { return BranchStep::proceed; }
};

// Makes the branch of one connection.
using BranchFactory = std::function<std::unique_ptr<RelayBranch>()>;

} // namespace flickport
