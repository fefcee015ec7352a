/*
 * A fake origin that answers from a route table. Route and RouteContaining fill the exact and
 * substring routes under the mutex. The FakeOrigin's handler calls ReplyTo for each request, and
 * ReplyTo picks a reply by the key function under the same mutex.
 */
#include "testing/routed_origin.h"

#include "testing/reply_text.h"

namespace flickport::fakes {

RoutedOrigin::RoutedOrigin(Key key)
    : key_(std::move(key)),
      origin_(FakeOrigin::Http([this](const OriginRequest& r) {
          // The true flag with each reply asks the origin to close the connection after it.
          return OriginReply{ReplyTo(r), true};
      }))
{}

void RoutedOrigin::Route(const std::string& key, std::string reply)
{
    std::lock_guard lock(mutex_);
    routes_[key] = std::move(reply);
}

void RoutedOrigin::RouteContaining(const std::string& part, std::string reply)
{
    std::lock_guard lock(mutex_);
    partRoutes_.emplace_back(part, std::move(reply));
}

std::string RoutedOrigin::ReplyTo(const OriginRequest& request)
{
    // The key depends only on the request, so it is computed before the lock is taken.
    const std::string key = key_(request);
    std::lock_guard lock(mutex_);
    if (const auto found = routes_.find(key); found != routes_.end())
        return found->second;
    std::string reply = SizedReply("no such page", "text/plain", "404 Not Found");
    // A later matching part overwrites an earlier one: parts "a" then "ab" both match key "xab",
    // and "ab"'s reply is used.
    for (const auto& [part, partReply] : partRoutes_)
        if (key.find(part) != std::string::npos)
            reply = partReply;
    return reply;
}

} // namespace flickport::fakes
