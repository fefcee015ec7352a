/*
 * Wraps a RoutedOrigin keyed by absolute URL. Serve and Redirect fill its route table, while
 * Requested, HeaderOf and WaitRequested read the origin's recorded requests and turn each into the
 * same absolute form. Routes and queries therefore compare on one key.
 */
#include "testing/page_proxy.h"

#include <algorithm>

#include "testing/reply_text.h"

namespace flickport::testing_support {

std::string PageProxy::AbsoluteUrl(const fakes::OriginRequest& request)
{
    const std::string target = request.Target();
    if (target.starts_with('/')) // asked as the origin itself
        return "http://" + request.Header("Host") + target;
    return target;
}

void PageProxy::Serve(const std::string& url, const std::string& body, const std::string& type)
{
    // The true flag adds Connection: close, which matches the origin closing after each reply.
    origin_.Route(url, fakes::SizedReply(body, type, "200 OK", true));
}

void PageProxy::Redirect(const std::string& url, const std::string& location)
{
    // Content-Length 0 lets the client end the empty body without waiting for the close.
    origin_.Route(url,
                  "HTTP/1.1 302 Found\r\nLocation: " + location + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
}

std::string PageProxy::Address() const
{
    return "127.0.0.1:" + std::to_string(origin_.Port());
}

std::vector<std::string> PageProxy::Requested()
{
    std::vector<std::string> urls;
    // Repeated requests stay in the list, one entry each.
    for (const auto& r : origin_.Origin().Requests())
        urls.push_back(AbsoluteUrl(r));
    return urls;
}

std::string PageProxy::HeaderOf(const std::string& url, std::string_view name)
{
    // Only the first matching request is read, so a later repeat of the same url with other
    // headers is never seen.
    for (const auto& r : origin_.Origin().Requests())
        if (AbsoluteUrl(r) == url)
            return r.Header(name);
    return {};
}

bool PageProxy::WaitRequested(const std::string& url, std::chrono::milliseconds wait)
{
    return origin_.Origin().WaitForRequests(
        [&](const std::vector<fakes::OriginRequest>& requests) {
            // The predicate matches a request by the same absolute form that routing uses.
            return std::any_of(requests.begin(), requests.end(),
                               [&](const fakes::OriginRequest& r) { return AbsoluteUrl(r) == url; });
        },
        wait);
}

} // namespace flickport::testing_support
