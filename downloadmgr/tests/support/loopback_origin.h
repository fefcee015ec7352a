// A tiny HTTP origin on 127.0.0.1 for the downloader's tests: every request
// head is recorded and answered by the test's handler with raw response bytes.
#ifndef DOWNLOADMGR_TESTS_LOOPBACK_ORIGIN_H
#define DOWNLOADMGR_TESTS_LOOPBACK_ORIGIN_H

#include <atomic>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LoopbackOrigin {
 public:
  // Gets the request head, returns the whole response.
  using Handler = std::function<std::string(const std::string& requestHead)>;

  explicit LoopbackOrigin(Handler handler);
  ~LoopbackOrigin();

  int Port() const { return port_; }
  std::string Url(const std::string& path) const;
  std::vector<std::string> Requests();

  static std::string Ok(const std::string& body, const std::string& type = "video/x-flv");

 private:
  void Serve();
  Handler handler_;
  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::string> requests_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

#endif
