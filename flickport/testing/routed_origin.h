#pragma once
// A fake HTTP origin that answers from a table of whole replies keyed by the
// request (its target unless told otherwise), 404 for any other, and closes
// the connection after each reply.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "testing/fake_origin.h"

namespace flickport::fakes {

class RoutedOrigin {
public:
    using Key = std::function<std::string(const OriginRequest&)>;

    explicit RoutedOrigin(Key key = [](const OriginRequest& r) { return r.Target(); });

    // Routes a key to the whole reply.
    void Route(const std::string& key, std::string reply);
    // Routes every key that contains part and has no exact route; the last
    // such part routed wins.
    void RouteContaining(const std::string& part, std::string reply);

    FakeOrigin& Origin() { return *origin_; }
    std::uint16_t Port() const { return origin_->Port(); }
    std::vector<std::string> Heads() const { return origin_->Heads(); }

private:
    std::string ReplyTo(const OriginRequest& request);

    Key key_;
    std::mutex mutex_;
    std::map<std::string, std::string> routes_;
    std::vector<std::pair<std::string, std::string>> partRoutes_;
    std::unique_ptr<FakeOrigin> origin_; // last: stopped before the table goes
};

} // namespace flickport::fakes
