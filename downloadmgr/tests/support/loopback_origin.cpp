#include "loopback_origin.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>

LoopbackOrigin::LoopbackOrigin(Handler handler) : handler_(std::move(handler)) {
  listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero here, so bind takes a free port that getsockname then reads back.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
      ::listen(listener_, 16) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len) != 0)
    throw std::runtime_error("loopback origin cannot listen");
  port_ = ntohs(addr.sin_port);
  // The acceptor starts only after port_ and listener_ are set.
  acceptor_ = std::thread([this] { Serve(); });
}

LoopbackOrigin::~LoopbackOrigin() {
  stop_ = true;
  // Only the acceptor appends to connections_, so it must be joined before that vector is walked.
  acceptor_.join();
  for (auto& t : connections_) t.join();
  ::close(listener_);
}

std::string LoopbackOrigin::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> LoopbackOrigin::Requests() {
  std::lock_guard lock(mutex_);
  return requests_;
}

std::string LoopbackOrigin::Ok(const std::string& body, const std::string& type) {
  return "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}

void LoopbackOrigin::Serve() {
  while (!stop_) {
    pollfd p{listener_, POLLIN, 0};
    // The 50 ms timeout bounds how long the destructor waits for the acceptor to notice stop_.
    if (::poll(&p, 1, 50) <= 0) continue;
    const int fd = ::accept(listener_, nullptr, nullptr);
    if (fd < 0) continue;
    connections_.emplace_back([this, fd] {
      std::string head;
      char buf[4096];
      while (head.find("\r\n\r\n") == std::string::npos) {
        pollfd q{fd, POLLIN, 0};
        // Five seconds without bytes, or a closed peer, ends the read. The head recorded and
        // handed to the handler may then be partial or empty.
        if (::poll(&q, 1, 5000) <= 0) break;
        const ssize_t n = ::recv(fd, buf, sizeof buf, 0);
        if (n <= 0) break;
        head.append(buf, static_cast<size_t>(n));
      }
      {
        std::lock_guard lock(mutex_);
        requests_.push_back(head);
      }
      const std::string reply = handler_(head);
      size_t sent = 0;
      while (sent < reply.size()) {
        // MSG_NOSIGNAL turns a peer that closed into a send error instead of SIGPIPE.
        const ssize_t n = ::send(fd, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      ::close(fd);
    });
  }
}
