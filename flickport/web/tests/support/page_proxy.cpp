/*
 * Answers the browser from a fake origin whose routes are keyed by absolute address, and reads
 * back what was asked from the origin's request log. Every lookup goes through AbsoluteUrl, so a
 * request made through the proxy and one made straight to the origin compare the same.
 */
#include "support/page_proxy.h"

#include <algorithm>

#include "testing/reply_text.h"

namespace flickport::testing_support {

std::string PageProxy::AbsoluteUrl(const fakes::OriginRequest& request)
{
    const std::string target = request.target();
    if (target.starts_with('/'))  // asked as the origin itself
        return "http://" + request.header("Host") + target;
    return target;
}

void PageProxy::Serve(const std::string& url, const std::string& body, const std::string& type)
{
    origin_.route(url, fakes::SizedReply(body, type, "200 OK", true));
}

void PageProxy::Redirect(const std::string& url, const std::string& location)
{
    // An empty 302 that closes the connection. The location is passed as given, so it may be
    // relative.
    origin_.route(url, "HTTP/1.1 302 Found\r\nLocation: " + location +
                           "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
}

std::string PageProxy::Address() const
{
    return "127.0.0.1:" + std::to_string(origin_.port());
}

std::vector<std::string> PageProxy::Requested()
{
    std::vector<std::string> urls;
    for (const auto& r : origin_.origin().requests())
        urls.push_back(AbsoluteUrl(r));
    return urls;
}

std::string PageProxy::HeaderOf(const std::string& url, std::string_view name)
{
    // Gives the header of the first matching request, or empty when the address was never asked
    // for.
    for (const auto& r : origin_.origin().requests())
        if (AbsoluteUrl(r) == url)
            return r.header(name);
    return {};
}

bool PageProxy::WaitRequested(const std::string& url, std::chrono::milliseconds wait)
{
    // Holds until the predicate finds the address in the request log or the wait runs out.
    return origin_.origin().waitForRequests(
        [&](const std::vector<fakes::OriginRequest>& requests) {
            return std::any_of(requests.begin(), requests.end(),
                               [&](const fakes::OriginRequest& r) { return AbsoluteUrl(r) == url; });
        },
        wait);
}

} // namespace flickport::testing_support
