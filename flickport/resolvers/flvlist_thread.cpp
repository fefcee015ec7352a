/*
 * Runs one resolution per page on a single socket: Execute stores the stop token and arms it to
 * wake blocked socket waits, then Resolve asks the site chain for a plan, sends the service
 * request, reads and unpacks the reply and hands it to the site's parser. Every address found is
 * registered with its index, and only a non-empty list stops the page and reports it done.
 * FetchPage lets site code fetch other pages over the same socket, which Connect closes before
 * each new connection.
 */
#include "resolvers/flvlist_thread.h"

#include <utility>

#include "resolvers/byte_source.h"
#include "resolvers/gzip_body.h"
#include "resolvers/reply_reader.h"
#include "resolvers/request_text.h"
#include "sockets/port_text.h"
#include "sockets/url_parts.h"

namespace flickport {

namespace {

struct HostAndTarget {
    std::string host;
    std::string port;
    std::string target;
};

HostAndTarget SplitAddress(const std::string& url)
{
    UrlParts parts = SplitUrl(url);
    // An address with no host goes to localhost.
    return {parts.host.empty() ? std::string("localhost") : std::move(parts.host), std::move(parts.port),
            parts.Target()};
}

} // namespace

TflvlistThread::TflvlistThread(std::shared_ptr<ResolverPageLink> page, ResolverOptions options)
    : webform_(std::move(page)),
      options_(std::move(options))
{}

void TflvlistThread::SetApiUrl(const std::string& url)
{
    api_.apiurl = url;
    HostAndTarget split = SplitAddress(url);
    api_.host = std::move(split.host);
    api_.porttext = std::move(split.port);
    api_.uri = std::move(split.target);
}

bool TflvlistThread::Connect(const std::string& toHost, const std::string& toPort)
{
    // Dropping the previous connection first keeps one socket for the service request and any
    // FetchPage calls.
    socket_.Close();
    if (Terminated())
        return false;
    const auto port = ParsePortText(toPort);
    if (!port)
        return false;
    socket_.SetTimeout(Millis(kTimeoutMs));
    return socket_.Connect(toHost, *port, options_.connect);
}

bool TflvlistThread::SendApiRequest()
{
    // Texts from pages reach the request line; they must not be able to end it.
    if (!IsSafeRequestText(api_.uri) || !IsSafeRequestText(api_.host))
        return false;
    if (!Connect(api_.host, api_.porttext))
        return false;
    return socket_.SendAll(ApiRequestText(api_.uri, api_.host, api_.porttext));
}

bool TflvlistThread::FetchPage(const std::string& url, std::string& body, std::string& head, RequestStyle style)
{
    // Cleared first so a failed fetch never leaves an old body; head changes only on success.
    body.clear();
    const HostAndTarget to = SplitAddress(url);
    if (!IsSafeRequestText(to.target) || !IsSafeRequestText(to.host))
        return false;
    if (!Connect(to.host, to.port))
        return false;
    if (!socket_.SendAll(FetchRequestText(to.target, to.host, to.port, options_.hosts, style)))
        return false;
    SocketByteSource source(socket_);
    const auto reply = ReadReply(source, ReplyUse::Page, stop_);
    if (!reply)
        return false;
    auto unpacked = UnpackBody(reply->body);
    if (!unpacked)
        return false;
    body = std::move(*unpacked);
    head = reply->head;
    return true;
}

void TflvlistThread::Execute(std::stop_token stop) noexcept
{
    stop_ = std::move(stop);
    try {
        // A stop request ends a wait for a silent server at once.
        socket_.SetStopWake(StopWake::For(stop_));
        Resolve();
    } catch (...) {
        // Any failure ends the resolution silently; the page ends another way.
    }
    socket_.Close();
    socket_.SetStopWake(nullptr);
}

void TflvlistThread::Resolve()
{
    // Copied because SetApiUrl below overwrites api_.apiurl.
    const std::string page = api_.apiurl;
    const ResolverPlan plan = ResolveSite(*this, page, options_.tick());
    if (plan.endThread || !plan.site || !plan.site->parse)
        return;
    // Without splitApiUrl only apiurl changes, and the request goes to the host, port and target
    // already in api_.
    if (plan.splitApiUrl)
        SetApiUrl(plan.apiurl);
    else
        api_.apiurl = plan.apiurl;
    if (!SendApiRequest())
        return;
    SocketByteSource source(socket_);
    const auto reply = ReadReply(source, ReplyUse::Service, stop_);
    if (!reply)
        return;
    const auto body = UnpackBody(reply->body);
    if (!body)
        return;

    const std::optional<ResultList> found = plan.site->parse(*this, plan, *body);
    if (!found)
        return;
    const ResultList& list = *found;
    for (std::size_t i = 0; i < list.size(); ++i)
        webform_->RegisterVideo(list[i], static_cast<std::int32_t>(i));
    if (!list.empty()) {
        webform_->StopPage();
        webform_->ReportPageDone();
    }
}

} // namespace flickport
