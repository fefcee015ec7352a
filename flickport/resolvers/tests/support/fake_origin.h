// A fake origin server on 127.0.0.1 for end-to-end resolver tests: it
// answers each request with the reply bytes routed to its request target
// (404 for any other), records every request's bytes in order, and closes
// the connection after each reply. A dialer sends every configured site
// host to it, so no test reaches another address.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/dialer.h"
#include "platform/tcp_listener.h"

namespace flickport::testing {

class FakeOrigin {
 public:
  FakeOrigin();
  ~FakeOrigin();
  FakeOrigin(const FakeOrigin&) = delete;
  FakeOrigin& operator=(const FakeOrigin&) = delete;

  // Routes a request target ("/path?query") to the whole reply.
  void Route(const std::string& target, std::string reply);
  // Routes every target that contains `part` and has no exact route.
  void RouteContaining(const std::string& part, std::string reply);
  std::vector<std::string> Requests() const;
  std::uint16_t Port() const { return port_; }

 private:
  void Serve();

  TcpListener listener_;
  std::uint16_t port_ = 0;
  mutable std::mutex mutex_;
  std::map<std::string, std::string> routes_;
  std::vector<std::pair<std::string, std::string>> partRoutes_;
  std::vector<std::string> requests_;
  bool stopping_ = false;
  std::thread thread_;
};

// Every name in `names` resolves to 127.0.0.1 on `port`, whatever port was
// asked for; any other name resolves to nothing.
class LoopbackDialer : public Dialer {
 public:
  LoopbackDialer(std::set<std::string> names, std::uint16_t port)
      : names_(std::move(names)), port_(port) {}
  std::vector<Endpoint> resolve(const std::string& host, std::uint16_t port) const override;

 private:
  std::set<std::string> names_;
  std::uint16_t port_;
};

// Reply texts.
std::string PlainReply(const std::string& body, const std::string& status = "200 OK");
std::string UnsizedReply(const std::string& body);
std::string ChunkedReply(const std::string& body, std::size_t chunk = 7);

}  // namespace flickport::testing
