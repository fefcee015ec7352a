#pragma once
// The listener core the three proxies share: a bound socket, an accept loop
// on its own thread that sees a stop request at once (and looks at least
// once a second), and one worker thread per open connection running the
// shared relay (a worker whose connection ended may take the next one: see
// WorkerPark), up to the relay profile's limit of connections served at
// once; a connection past it is closed at once. Destroying a listener stops and joins its accept loop and closes the
// socket; the workers it started run on until their connections end or
// their thread group is told to stop.

#include <cstdint>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

#include "core/pyxinfo.h"
#include "proxy/connection_limit.h"
#include "proxy/proxy_listener.h"
#include "proxy/relay_profile.h"
#include "proxy/worker_park.h"
#include "sockets/tcp_listener.h"

namespace flickport {

// Starts a body on a detached thread that can be told to stop; false when
// no thread was started.
using WorkerSpawner = std::function<bool(std::function<void(std::stop_token)>)>;

struct ServiceDescription {
    std::string bindAddress;              // numeric
    SharedText Tpyxinfo::*port = nullptr; // which port of the settings this proxy uses
    std::shared_ptr<const RelayProfile> relay;
};

class ServiceListener final : public ProxyListener {
public:
    ServiceListener(ServiceDescription description, std::shared_ptr<Tpyxinfo> info, WorkerSpawner spawn);
    ServiceListener(const ServiceListener&) = delete;
    ServiceListener& operator=(const ServiceListener&) = delete;
    ~ServiceListener() override;

    // Binds this proxy's port of the settings and listens; false for a port
    // text that is not 1..65535 or a port the system refuses.
    bool Bind() override;
    // Starts the accept loop once bound; does nothing otherwise.
    void Resume() override;
    bool Running() const { return thread_.joinable(); }
    std::uint16_t LocalPort() const { return socket_.LocalPort(); }

private:
    void Execute(std::stop_token stop);
    void StartWorker(UniqueFd accepted);
    // A new worker thread for the connection; false when none started.
    bool SpawnWorker(UniqueFd accepted);

    ServiceDescription description_;
    std::shared_ptr<Tpyxinfo> info_;
    WorkerSpawner spawn_;
    TcpListener socket_;
    std::shared_ptr<WorkerPark> park_ = std::make_shared<WorkerPark>();
    std::shared_ptr<ConnectionLimit> limit_;
    std::jthread thread_;
};

} // namespace flickport
