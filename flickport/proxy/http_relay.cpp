#include "proxy/http_relay.h"

#include <thread>

#include "platform/port_text.h"
#include "proxy/error_page.h"
#include "proxy/relay_io.h"

namespace flickport {
namespace {

using namespace std::chrono_literals;

// A head larger than this is no request or response a browser or server
// sends; reading on would let any client fill the memory.
constexpr std::size_t kMaxHeadBytes = 1 << 20;

// Reads lines until an empty one; false on a receive error or an oversized head.
template <class Each>
bool readHeadLines(TcpSocket& from, Each&& each)
{
    std::size_t total = 0;
    for (;;) {
        auto line = from.receiveLine();
        if (!line || (total += line->size() + 2) > kMaxHeadBytes)
            return false;
        if (line->empty())
            return true;
        each(std::move(*line));
    }
}

// Chunked coding says where the body ends; a length beside it is ignored
// and not passed on, or the client would read the body by it.
void ignoreLengthOfChunked(RelayExchange& x)
{
    x.responseLength = -1;
    std::erase_if(x.headers, [](const std::string& h) { return inspectResponseHeader(h).contentLength.has_value(); });
}

} // namespace

HttpRelay::HttpRelay(TcpSocket client, std::shared_ptr<const RelayProfile> profile, ConnectionStopper& stopper)
    : profile_(std::move(profile)), stopper_(stopper), client_(std::move(client)), timeout_(profile_->timeout)
{
    if (profile_->branch)
        branch_ = profile_->branch();
    if (!branch_)
        branch_ = std::make_unique<RelayBranch>();
    clientAddress_ = client_.peerAddress();
    client_.setTimeout(timeout_);
    upstream_.setTimeout(timeout_);
    stopper_.setClient(client_.fd());
}

HttpRelay::~HttpRelay()
{
    closeUpstream();
    stopper_.setClient(-1);
}

void HttpRelay::run()
{
    while (!stopRequested() && serveRequest()) {
    }
    closeUpstream();
    stopper_.setClient(-1);
    client_.close();
}

void HttpRelay::closeUpstream()
{
    stopper_.setUpstream(-1);
    upstream_.close();
}

bool HttpRelay::openUpstream(const std::string& host, const std::string& port)
{
    closeUpstream();
    const auto number = parsePortText(port);
    if (!number)
        return false;
    ConnectOptions options;
    options.dialer = profile_->dialer.get();
    if (profile_->refuseLocalUpstream)
        options.allow = [](const Endpoint& e) { return !isThisMachinesAddress(e); };
    TcpSocket s;
    s.setTimeout(timeout_);
    if (!s.connect(host, *number, options))
        return false;
    stopper_.setUpstream(s.fd());
    upstream_ = std::move(s);
    lasthost_ = host;
    lastport_ = port;
    return true;
}

bool HttpRelay::reconnectUpstream(const RelayExchange& x)
{
    if (openUpstream(x.url.host, x.url.port))
        return true;
    client_.sendAll(badAddressReply(x.url.host, x.url.port));
    return false;
}

bool HttpRelay::readRequest(RelayExchange& x, const std::string& token)
{
    if (profile_->headDeadline > Millis(0))
        client_.setReceiveDeadline(std::chrono::steady_clock::now() + profile_->headDeadline);
    const bool read = readRequestHead(x, token);
    client_.setReceiveDeadline(std::nullopt);
    return read;
}

bool HttpRelay::readRequestHead(RelayExchange& x, const std::string& token)
{
    std::optional<std::string> line;
    do {
        line = client_.receiveLine();
        if (!line)
            return false;
    } while (line->empty());
    auto parsed = parseRequestLine(*line);
    if (!parsed)
        return false;
    x.firstLine = *line;
    x.request = std::move(*parsed);
    if (x.request.protocol.empty())
        return profile_->clients != ClientRule::remoteWithToken;  // no head, so no token
    if (!x.request.protocol.starts_with("HTTP/"))
        return false;

    bool permitted = false;
    const bool complete = readHeadLines(client_, [&](std::string header) {
        const auto facts = inspectRequestHeader(header, token);
        if (facts.contentLength)
            x.requestLength = *facts.contentLength;
        x.keepAlive = x.keepAlive || facts.asksKeepAlive;
        permitted = permitted || facts.carriesToken;
        (facts.proxyOnly ? x.proxyheaders : x.headers).push_back(std::move(header));
    });
    if (!complete)
        return false;
    return profile_->clients != ClientRule::remoteWithToken || permitted;
}

void HttpRelay::rewriteForUpstream(RelayExchange& x)
{
    x.url = splitUrl(x.request.uri);
    x.target = x.url.target();
    x.headers.insert(x.headers.begin(), upstreamRequestLine(x.request, x.target));
}

bool HttpRelay::connectUpstreamFor(const RelayExchange& x)
{
    // A kept upstream connection serves only the same host and port, and only
    // while the server has not closed it in the meantime.
    const bool reusable = upstream_.isOpen() && !upstream_.failed() && x.url.host == lasthost_ &&
                          x.url.port == lastport_ && !upstream_.waitReadable(0ms);
    return reusable || reconnectUpstream(x);
}

bool HttpRelay::readResponseHead(RelayExchange& x)
{
    for (;;) {
        auto line = upstream_.receiveLine();
        if (!line || line->empty())
            return false;
        x.status = splitStatusLine(*line);
        if (!isInterimStatus(x.status.code)) {
            x.headers.assign(1, std::move(*line));
            break;
        }
        if (!client_.sendAll(x.status.protocol + " " + x.status.rest + "\r\n") || !RelayHeadLines(upstream_, client_))
            return false;
    }
    if (!x.status.protocol.starts_with("HTTP/"))
        return false;

    x.responseLength = -1;
    x.chunked = false;
    const bool complete = readHeadLines(upstream_, [&](std::string header) {
        const auto facts = inspectResponseHeader(header);
        if (facts.contentLength)
            x.responseLength = *facts.contentLength;
        if (facts.chunked)
            x.chunked = *facts.chunked;
        if (facts.announcesClose)
            x.keepAlive = false;
        branch_->atResponseHeader(*this, x, header);
        x.headers.push_back(std::move(header));
    });
    if (complete && x.chunked)
        ignoreLengthOfChunked(x);
    return complete;
}

void HttpRelay::relayResponseBody(const RelayExchange& x)
{
    switch (responseBody(x.request.method, x.status.code, x.responseLength, x.chunked)) {
    case BodyKind::none:
        return;
    case BodyKind::sized:
        RelayBody(upstream_, client_, std::uint64_t(x.responseLength));
        return;
    case BodyKind::chunked:
        RelayChunkedBody(upstream_, client_);
        return;
    case BodyKind::untilClose:
        RelayUntilClose(upstream_, client_);
        return;
    }
}

bool HttpRelay::serveRequest()
{
    RelayExchange x;
    const std::string token = profile_->token ? profile_->token() : std::string();
    if (!clientAdmitted(profile_->clients, clientAddress_, token))
        return false;
    if (!readRequest(x, token))
        return false;
    x.headers.push_back(x.keepAlive ? "Connection: keep-alive" : "Connection: close");
    if (branch_->atRequest(*this, x) == BranchStep::endConnection)
        return false;

    rewriteForUpstream(x);
    if (!connectUpstreamFor(x))
        return false;

    if (x.request.method == "CONNECT") {
        if (client_.sendAll(x.request.protocol + " 200 Connection established\r\n\r\n"))
            RelayTunnel(client_, upstream_, timeout_);
        return false;
    }

    x.requestText = completeHead(x.headers);
    x.videoAddress = "http://" + x.url.host + ":" + x.url.port + x.target;
    if (!upstream_.sendAll(x.requestText))
        return false;
    if (x.requestLength >= 1 && !RelayBody(client_, upstream_, std::uint64_t(x.requestLength)))
        return false;

    if (!readResponseHead(x))
        return false;
    x.keepAlive = keepsConnection(x.keepAlive, x.request.protocol, x.chunked, x.responseLength);
    if (branch_->atResponseHead(*this, x) == BranchStep::endConnection)
        return false;

    if (!client_.sendAll(completeHead(x.headers)))
        return false;
    relayResponseBody(x);

    if (client_.failed() || upstream_.failed() || !x.keepAlive)
        return false;
    std::this_thread::sleep_for(1ms);
    return true;
}

} // namespace flickport
