#include "support/page_proxy.h"

#include <algorithm>

namespace flickport::testing_support {

using namespace std::chrono_literals;

PageProxy::PageProxy()
{
    listener_.bindEphemeral("127.0.0.1");
    listener_.listen();
    thread_ = std::thread([this] { Run(); });
}

PageProxy::~PageProxy()
{
    stop_ = true;
    thread_.join();
}

void PageProxy::Serve(const std::string& url, const std::string& body, const std::string& type)
{
    std::lock_guard lock(mutex_);
    pages_[url] = {body, type};
}

std::string PageProxy::Address() const
{
    return "127.0.0.1:" + std::to_string(listener_.localPort());
}

std::vector<std::string> PageProxy::Requested()
{
    std::lock_guard lock(mutex_);
    return requested_;
}

bool PageProxy::WaitRequested(const std::string& url, std::chrono::milliseconds wait)
{
    std::unique_lock lock(mutex_);
    return asked_.wait_for(lock, wait,
                           [&] { return std::find(requested_.begin(), requested_.end(), url) != requested_.end(); });
}

void PageProxy::Run()
{
    while (!stop_) {
        if (auto fd = listener_.acceptWithin(20ms))
            Answer(TcpSocket(std::move(*fd)));
    }
}

void PageProxy::Answer(TcpSocket client)
{
    client.setTimeout(2000ms);
    const auto line = client.receiveLine();
    if (!line)
        return;
    std::string host;
    while (true) {  // the rest of the head
        const auto header = client.receiveLine();
        if (!header || header->empty())
            break;
        if (header->size() > 5 && (header->starts_with("Host:") || header->starts_with("host:")))
            host = header->substr(header->find_first_not_of(' ', 5));
    }
    const auto first = line->find(' ');
    const auto second = line->find(' ', first + 1);
    std::string url = line->substr(first + 1, second - first - 1);
    if (url.starts_with('/'))  // asked as the origin itself
        url = "http://" + host + url;
    std::string reply;
    {
        std::lock_guard lock(mutex_);
        requested_.push_back(url);
        const auto it = pages_.find(url);
        const std::string body = it == pages_.end() ? "not here" : it->second.first;
        reply = std::string(it == pages_.end() ? "HTTP/1.1 404 Not Found" : "HTTP/1.1 200 OK") +
                "\r\nContent-Type: " + (it == pages_.end() ? "text/plain" : it->second.second) +
                "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
    }
    asked_.notify_all();
    client.sendAll(reply);
}

} // namespace flickport::testing_support
