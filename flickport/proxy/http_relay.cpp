#include "proxy/http_relay.h"

#include <array>
#include <optional>
#include <thread>

#include <sys/socket.h>

#include "http/head_writer.h"
#include "proxy/error_page.h"
#include "proxy/head_lines.h"
#include "proxy/http_rules.h"
#include "proxy/relay_io.h"
#include "sockets/port_text.h"

namespace flickport {
namespace {

using namespace std::chrono_literals;

// Closing a socket with unread bytes resets the connection, and a reset can
// reach the client before it has read the answer. So after an answer sent
// while the client may still be sending its body, the relay stops sending,
// reads for a moment (the client closes once it has the answer) and only then
// closes.
constexpr auto kDrainWindow = 1000ms;
constexpr std::size_t kMaxDrainedBytes = std::size_t{1} << 20;

void DrainBeforeClose(TcpSocket& client, std::uint64_t most = kMaxDrainedBytes)
{
    ::shutdown(client.Fd(), SHUT_WR);
    client.SetTimeout(kDrainWindow);
    client.SetReceiveDeadline(std::chrono::steady_clock::now() + kDrainWindow);
    std::array<char, 16384> sink;
    for (std::uint64_t drained = 0; drained < most;) {
        const auto n = client.ReceiveSome(sink);
        if (!n)
            break;
        drained += *n;
    }
}

// The relay's own answer in place of a request or a reply it will not pass
// on; the caller then ends the connection.
void SendRefusal(TcpSocket& client, const std::string& reply)
{
    if (client.SendAll(reply))
        DrainBeforeClose(client);
}

// A folded line comes first: with it, no other line of the head is sure;
// nor is a line with a blank before its colon.
std::optional<std::string> RefusalOf(const RelayExchange& x)
{
    if (x.foldedHead)
        return FoldedLineReply();
    if (x.blankBeforeColon)
        return BlankBeforeColonReply();
    if (x.codedBody)
        return LengthRequiredReply();
    if (x.unframedBody)
        return UnframedBodyReply();
    if (x.controlInHead)
        return ControlCharacterReply();
    return std::nullopt;
}

} // namespace

HttpRelay::HttpRelay(TcpSocket client, std::shared_ptr<const RelayProfile> profile, ConnectionStopper& stopper)
    : profile_(std::move(profile)),
      stopper_(stopper),
      client_(std::move(client)),
      timeout_(profile_->timeout)
{
    if (profile_->branch)
        branch_ = profile_->branch();
    if (!branch_)
        branch_ = std::make_unique<RelayBranch>();
    clientAddress_ = client_.PeerAddress();
    client_.SetTimeout(timeout_);
    upstream_.SetTimeout(timeout_);
    stopper_.SetClient(client_.Fd());
}

HttpRelay::~HttpRelay()
{
    CloseUpstream();
    stopper_.SetClient(-1);
}

void HttpRelay::Run()
{
    while (!StopRequested() && ServeRequest()) {
    }
    CloseUpstream();
    // Several MB of an upload can be on their way when the answer comes.
    if (uploadLeft_ > 0)
        DrainBeforeClose(client_, uploadLeft_);
    stopper_.SetClient(-1);
    client_.Close();
}

bool HttpRelay::RefuseReply(ReplyFault fault)
{
    SendRefusal(client_, BadReplyReply(fault));
    return false;
}

void HttpRelay::CloseUpstream()
{
    stopper_.SetUpstream(-1);
    upstream_.Close();
}

bool HttpRelay::OpenUpstream(const std::string& host, const std::string& port)
{
    CloseUpstream();
    const auto number = ParsePortText(port);
    if (!number)
        return false;
    ConnectOptions options;
    options.dialer = profile_->dialer.get();
    if (profile_->refuseLocalUpstream)
        options.allow = [](const Endpoint& e) { return !IsThisMachinesAddress(e); };
    TcpSocket s;
    s.SetTimeout(timeout_);
    if (!upstreamWake_)
        upstreamWake_ = StopWake::For(stopper_.Token());
    s.SetStopWake(upstreamWake_);
    if (!s.Connect(host, *number, options))
        return false;
    stopper_.SetUpstream(s.Fd());
    upstream_ = std::move(s);
    lasthost_ = host;
    lastport_ = port;
    return true;
}

bool HttpRelay::ReconnectUpstream(const RelayExchange& x)
{
    if (OpenUpstream(x.url.host, x.url.port))
        return true;
    client_.SendAll(BadAddressReply(x.url.host, x.url.port));
    return false;
}

bool HttpRelay::ReadRequest(RelayExchange& x, const std::string& token)
{
    if (profile_->headDeadline > Millis(0))
        client_.SetReceiveDeadline(std::chrono::steady_clock::now() + profile_->headDeadline);
    const bool read = ReadRequestHead(x, token);
    client_.SetReceiveDeadline(std::nullopt);
    return read;
}

bool HttpRelay::ReadRequestHead(RelayExchange& x, const std::string& token)
{
    std::optional<std::string> line;
    do {
        line = client_.ReceiveLine();
        if (!line)
            return false;
    } while (line->empty());
    auto parsed = ParseRequestLine(*line);
    if (!parsed)
        return false;
    x.firstLine = *line;
    x.controlInHead = HasControlCharacter(*line);
    x.request = std::move(*parsed);
    if (x.request.protocol.empty())
        return profile_->clients != ClientRule::remoteWithToken; // no head, so no token
    if (!x.request.protocol.starts_with("HTTP/"))
        return false;

    bool permitted = false;
    LengthLines length;
    HeadBudget budget;
    const bool complete = ReadHeadLines(client_, budget, [&](std::string header) {
        const auto facts = InspectRequestHeader(header, token);
        if (facts.contentLength)
            length.Take(*facts.contentLength, facts.unreadableLength);
        x.controlInHead = x.controlInHead || HasControlCharacter(header);
        x.foldedHead = x.foldedHead || facts.folded;
        x.blankBeforeColon = x.blankBeforeColon || facts.blankBeforeColon;
        x.keepAlive = x.keepAlive || facts.asksKeepAlive;
        x.codedBody = x.codedBody || facts.codedBody;
        permitted = permitted || facts.carriesToken;
        (facts.proxyOnly ? x.proxyheaders : x.headers).push_back(std::move(header));
    });
    if (!complete)
        return false;
    x.requestLength = length.Last().value_or(0);
    x.unframedBody = !length.Plain();
    return profile_->clients != ClientRule::remoteWithToken || permitted;
}

void HttpRelay::RewriteForUpstream(RelayExchange& x)
{
    x.url = SplitUrl(x.request.uri);
    x.target = x.url.Target();
    x.headers.insert(x.headers.begin(), UpstreamRequestLine(x.request, x.target));
}

bool HttpRelay::ConnectUpstreamFor(const RelayExchange& x)
{
    // A kept upstream connection serves only the same host and port, and only
    // while the server has not closed it in the meantime.
    const bool reusable = upstream_.IsOpen() && !upstream_.Failed() && x.url.host == lasthost_ &&
                          x.url.port == lastport_ && !upstream_.WaitReadable(0ms);
    return reusable || ReconnectUpstream(x);
}

Upload HttpRelay::SendRequestBody(const RelayExchange& x)
{
    if (x.requestLength < 1)
        return {UploadEnd::sent, std::nullopt, 0};
    return SendBodyWatchingReply(client_, upstream_, std::uint64_t(x.requestLength), InterimSinkFor(x));
}

InterimSink HttpRelay::InterimSinkFor(const RelayExchange& x)
{
    const bool passInterim = TakesInterimReplies(x.request.protocol);
    return [this, passInterim](const std::string& interim) { return !passInterim || client_.SendAll(interim); };
}

bool HttpRelay::ReadResponseHead(RelayExchange& x, std::optional<ReplyHead> early)
{
    auto head = early ? std::move(early) : ReadReplyHead(upstream_, InterimSinkFor(x));
    if (!head)
        return false;
    x.TakeReply(std::move(*head));
    if (x.replyFault)
        return true;
    // By index: a branch may add lines of its own.
    for (std::size_t i = 1; i < x.headers.size(); ++i)
        branch_->AtResponseHeader(*this, x, std::string(x.headers[i]));
    return true;
}

bool HttpRelay::RelayResponseBody(const RelayExchange& x)
{
    switch (ResponseBody(x.request.method, x.status.code, x.responseLength, x.chunked)) {
    case BodyKind::none:
        return true;
    case BodyKind::sized:
        return RelayBody(upstream_, client_, std::uint64_t(x.responseLength));
    case BodyKind::chunked:
        return RelayChunkedBody(upstream_, client_);
    case BodyKind::untilClose:
        RelayUntilClose(upstream_, client_);
        return false;
    }
    return false;
}

std::optional<ReplyFault> HttpRelay::FaultBeforeHead(const RelayExchange& x)
{
    // Nothing of the body is read first: a chunked reply's head goes out at
    // once, as events and long polls need.
    return x.replyFault;
}

bool HttpRelay::ServeRequest()
{
    RelayExchange x;
    const std::string token = profile_->token ? profile_->token() : std::string();
    if (!ClientAdmitted(profile_->clients, clientAddress_, token))
        return false;
    if (!ReadRequest(x, token))
        return false;
    x.headers.push_back(x.keepAlive ? "Connection: keep-alive" : "Connection: close");
    if (branch_->AtRequest(*this, x) == BranchStep::endConnection)
        return false;
    // A body in a transfer coding, one whose length the head does not say
    // plainly, or a head holding a control character, a folded line or a
    // blank before a colon is not relayed: the
    // client hears so at once, and the upstream server never sees a request
    // it could read to another end than the relay does.
    if (const auto refusal = RefusalOf(x)) {
        SendRefusal(client_, *refusal);
        return false;
    }

    RewriteForUpstream(x);
    if (!ConnectUpstreamFor(x))
        return false;

    if (x.request.method == "CONNECT") {
        if (client_.SendAll(x.request.protocol + " 200 Connection established\r\n\r\n"))
            RelayTunnel(client_, upstream_, timeout_);
        return false;
    }

    x.requestText = CompleteHead(x.headers);
    x.videoAddress = "http://" + x.url.host + ":" + x.url.port + x.target;
    if (!upstream_.SendAll(x.requestText))
        return false;
    auto upload = SendRequestBody(x);
    if (upload.end == UploadEnd::failed)
        return false;
    // An answer before the whole body ends the exchange: the server reads no
    // more of this request, and the client learns so from the closed
    // connection.
    if (upload.end == UploadEnd::answered) {
        x.keepAlive = false;
        uploadLeft_ = upload.unread;
    }

    if (!ReadResponseHead(x, std::move(upload.reply)))
        return false;
    // A reply the relay could end elsewhere than the client does, or cannot
    // read one way, is not passed on: the client hears so, and both
    // connections close.
    if (x.replyFault)
        return RefuseReply(*x.replyFault);
    x.keepAlive = KeepsConnection(x.keepAlive, x.request.protocol, x.chunked, x.responseLength);
    if (branch_->AtResponseHead(*this, x) == BranchStep::endConnection)
        return false;
    if (const auto fault = FaultBeforeHead(x))
        return RefuseReply(*fault);

    if (!client_.SendAll(CompleteHead(x.keepAlive ? x.headers : WithConnectionClose(x.headers))))
        return false;
    // A body that breaks off, or turns out unreadable, cuts both connections.
    if (!RelayResponseBody(x))
        return false;

    if (client_.Failed() || upstream_.Failed() || !x.keepAlive)
        return false;
    std::this_thread::sleep_for(1ms);
    return true;
}

} // namespace flickport
