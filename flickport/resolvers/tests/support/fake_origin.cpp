/*
 * Runs the fake origin. The constructor binds a loopback port and starts one serving thread, which
 * accepts one connection at a time, reads the request head up to its blank line, picks a reply by
 * the request target and sends it. Route and RouteContaining fill the tables that Serve reads
 * under the same mutex that guards the request log and the stop flag, so a test may add routes
 * while the server runs. The file also holds the loopback dialer's lookup and the builders of
 * plain, unsized and chunked reply texts.
 */
#include "support/fake_origin.h"

#include "platform/tcp_socket.h"

#include <cstdio>

namespace flickport::testing {

FakeOrigin::FakeOrigin() {
  // A failed bind or listen throws, so no test runs against a server that is not listening.
  if (!listener_.bindEphemeral("127.0.0.1") || !listener_.listen())
    throw std::runtime_error("fake origin cannot listen");
  port_ = listener_.localPort();
  // The thread starts last, after port_ is set, so Serve never runs before the listener is ready.
  thread_ = std::thread([this] { Serve(); });
}

FakeOrigin::~FakeOrigin() {
  {
    std::lock_guard lock(mutex_);
    // Serve checks this flag between accepts, so the join below waits for the current accept
    // window or connection to end.
    stopping_ = true;
  }
  thread_.join();
}

void FakeOrigin::Route(const std::string& target, std::string reply) {
  std::lock_guard lock(mutex_);
  routes_[target] = std::move(reply);
}

void FakeOrigin::RouteContaining(const std::string& part, std::string reply) {
  std::lock_guard lock(mutex_);
  partRoutes_.emplace_back(part, std::move(reply));
}

std::vector<std::string> FakeOrigin::Requests() const {
  std::lock_guard lock(mutex_);
  return requests_;
}

void FakeOrigin::Serve() {
  while (true) {
    {
      std::lock_guard lock(mutex_);
      if (stopping_) return;
    }
    // The short accept timeout brings the loop back to the stop check; without it the destructor's
    // join could block on an idle listener.
    auto accepted = listener_.acceptWithin(Millis(50));
    if (!accepted) continue;
    TcpSocket client(std::move(*accepted));
    client.setTimeout(Millis(5000));
    std::string request;
    // Collects header lines, each stored with a CRLF appended, until the empty line that ends the
    // head or until receiveLine yields nothing. Any request body is not read.
    while (auto line = client.receiveLine()) {
      request += *line + "\r\n";
      if (line->empty()) break;
    }
    // The target is the text between the first two spaces of the request line: "GET /a?b=1
    // HTTP/1.1" gives "/a?b=1". A line without two spaces gives an empty target.
    const auto firstSpace = request.find(' ');
    const auto secondSpace = request.find(' ', firstSpace + 1);
    const std::string target = firstSpace == std::string::npos || secondSpace == std::string::npos
                                   ? std::string()
                                   : request.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    std::string reply = PlainReply("no such page", "404 Not Found");
    {
      std::lock_guard lock(mutex_);
      requests_.push_back(request);
      // An exact route wins outright. Otherwise every containing route is tried in order, and the
      // last one whose part occurs in the target supplies the reply.
      if (const auto found = routes_.find(target); found != routes_.end()) {
        reply = found->second;
      } else {
        for (const auto& [part, partReply] : partRoutes_)
          if (target.find(part) != std::string::npos) reply = partReply;
      }
    }
    client.sendAll(reply);
  }
}

std::vector<Endpoint> LoopbackDialer::resolve(const std::string& host, std::uint16_t) const {
  if (!names_.contains(host)) return {};
  return {*numericEndpoint("127.0.0.1", port_)};
}

// Content-Length is the body's byte count: "no such page" gives 12.
std::string PlainReply(const std::string& body, const std::string& status) {
  return "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\nContent-Length: " +
         std::to_string(body.size()) + "\r\n\r\n" + body;
}

// With no length and Connection: close, the client can find the body's end only when the
// connection closes.
std::string UnsizedReply(const std::string& body) {
  return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + body;
}

// Splits the body into pieces of `chunk` bytes, the last possibly shorter, each preceded by its
// size in lowercase hex. A 10-byte body with chunk 7 gives sizes 7 and 3, then the 0 chunk ends
// the stream; an empty body yields only the end chunk.
std::string ChunkedReply(const std::string& body, std::size_t chunk) {
  std::string reply = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n";
  for (std::size_t at = 0; at < body.size(); at += chunk) {
    const std::string piece = body.substr(at, chunk);
    char size[16];
    std::snprintf(size, sizeof size, "%zx", piece.size());
    reply += std::string(size) + "\r\n" + piece + "\r\n";
  }
  return reply + "0\r\n\r\n";
}

}  // namespace flickport::testing
