// TflvlistThread: for one loaded page, learns the video addresses from the
// video site's own service. It recognises the site from the page address
// (the site chain), requests the service over its one socket, hands the
// reply to the site's parser and registers every address found; when there
// was one, it stops the page and tells the host that the page is done.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>

#include "base/tick.h"
#include "resolvers/resolver_page_link.h"
#include "resolvers/resolver_session.h"
#include "resolvers/site_chain.h"
#include "resolvers/site_hosts.h"
#include "sockets/tcp_socket.h"

namespace flickport {

struct ResolverOptions {
    SiteHosts hosts = DefaultSiteHosts();
    // How host names become addresses (the dialer seam of the tests).
    ConnectOptions connect;
    // The millisecond tick that fills the sites' "%d".
    TickSource tick = GetTickCount;
};

class TflvlistThread final : public ResolverSession {
public:
    static constexpr std::int32_t kTimeoutMs = 120000;

    // The service address, as given and split for the request line.
    struct ApiAddress {
        std::string apiurl;
        std::string host;
        std::string porttext;
        std::string uri;
    };

    TflvlistThread(std::shared_ptr<ResolverPageLink> webform, ResolverOptions options);

    // apiurl := url, split into host, porttext and uri.
    void SetApiUrl(const std::string& url);
    const ApiAddress& Api() const { return api_; }
    // The thread body: runs the resolution once. Never throws.
    void Execute(std::stop_token stop) noexcept;

    bool SendApiRequest();
    bool FetchPage(const std::string& url, std::string& body, std::string& head, RequestStyle style) override;
    bool Terminated() const override { return stop_.stop_requested(); }
    const SiteHosts& Hosts() const override { return options_.hosts; }

private:
    void Resolve();
    bool Connect(const std::string& toHost, const std::string& toPort);

    // Set before the thread starts and used by it alone afterwards, so no
    // lock. The reply's status and length were kept once and never read.
    TcpSocket socket_;
    std::shared_ptr<ResolverPageLink> webform_;
    ApiAddress api_;
    ResolverOptions options_;
    std::stop_token stop_;
};

} // namespace flickport
