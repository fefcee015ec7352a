#pragma once
// The listener core the three proxies share: a bound socket, an accept loop
// on its own thread that looks at its stop request at least once a second,
// and one worker per accepted connection running the shared relay.
// Destroying a listener stops and joins its accept loop and closes the
// socket; the workers it started run on until their connections end (or
// their thread group is told to stop).

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

#include "platform/tcp_listener.h"
#include "proxy/relay_profile.h"

namespace flickport {

// Starts a body on a detached thread that can be told to stop; false when
// no thread was started.
using WorkerSpawner = std::function<bool(std::function<void(std::stop_token)>)>;

struct ServiceDescription {
    std::string bindAddress;                     // numeric
    std::shared_ptr<const RelayProfile> relay;
};

class ProxyListener {
public:
    ProxyListener(ServiceDescription description, WorkerSpawner spawn);
    ProxyListener(const ProxyListener&) = delete;
    ProxyListener& operator=(const ProxyListener&) = delete;
    virtual ~ProxyListener();

    // Binds and listens; false for a port text that is not 1..65535 or a
    // port the system refuses.
    bool Bind(std::string_view portText);
    // Starts the accept loop once; false when not bound or already running.
    bool Resume();
    std::uint16_t localPort() const { return socket_.localPort(); }

private:
    void Execute(std::stop_token stop);
    void startWorker(UniqueFd accepted);

    ServiceDescription description_;
    WorkerSpawner spawn_;
    TcpListener socket_;
    std::jthread thread_;
};

} // namespace flickport
