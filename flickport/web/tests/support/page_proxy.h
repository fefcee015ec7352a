#pragma once
// A loopback proxy (or origin) for the page tests: it answers every request
// from a table of absolute addresses (404 for the rest) and records what was
// asked, so a test sees exactly what the browser fetched. Requests in origin
// form are recorded with their Host as an absolute address.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/tcp_listener.h"

namespace flickport::testing_support {

class PageProxy {
public:
    PageProxy();
    ~PageProxy();

    void Serve(const std::string& url, const std::string& body, const std::string& type = "text/html");
    // "127.0.0.1:port"
    std::string Address() const;
    std::vector<std::string> Requested();
    // True when url was asked for within the wait.
    bool WaitRequested(const std::string& url, std::chrono::milliseconds wait = std::chrono::seconds(10));

private:
    void Run();
    void Answer(TcpSocket client);

    TcpListener listener_;
    std::mutex mutex_;
    std::condition_variable asked_;
    std::map<std::string, std::pair<std::string, std::string>> pages_;
    std::vector<std::string> requested_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace flickport::testing_support
