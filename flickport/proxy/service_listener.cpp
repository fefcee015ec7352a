/*
 * Runs one proxy's accept loop on its own thread and reads its port from the shared settings when
 * Bind is called. Each accepted socket first takes a slot of the connection limit. It then goes to
 * a parked idle worker if one takes it, otherwise to a newly spawned worker. A worker serves a
 * connection, gives its slot back, and waits on the park up to kWorkerIdleLimit for the next one.
 * Destruction stops and joins the loop, then closes the park and the socket.
 */
#include "proxy/service_listener.h"

#include "proxy/connection_stopper.h"
#include "proxy/http_relay.h"

namespace flickport {
namespace {

using namespace std::chrono_literals;

constexpr Millis kAcceptWait = 1000ms;
// How long a worker whose connection ended waits for the next one.
constexpr Millis kWorkerIdleLimit = 10000ms;

void ServeConnection(UniqueFd accepted, const std::shared_ptr<const RelayProfile>& profile, std::stop_token stop)
{
    ConnectionStopper stopper;
    // Declared after stopper, so it is unregistered before stopper goes away.
    std::stop_callback onStop(stop, [&stopper] { stopper.RequestStop(); });
    try {
        HttpRelay relay(TcpSocket(std::move(accepted)), profile, stopper);
        relay.Run();
    } catch (...) {
        // An exception ends this connection only; its sockets close here.
    }
}

} // namespace

ServiceListener::ServiceListener(ServiceDescription description, std::shared_ptr<Tpyxinfo> info, WorkerSpawner spawn)
    : description_(std::move(description)),
      info_(std::move(info)),
      spawn_(std::move(spawn)),
      limit_(std::make_shared<ConnectionLimit>(description_.relay ? description_.relay->maxConnections : 0))
{}

ServiceListener::~ServiceListener()
{
    if (thread_.joinable()) {
        thread_.request_stop();
        thread_.join();
    }
    park_->Close();
    socket_.Close();
}

bool ServiceListener::Bind()
{
    // Bind fails without settings or without a port member, and it reads the port afresh each
    // time.
    if (thread_.joinable() || !info_ || !description_.port)
        return false;
    const std::string port = ((*info_).*description_.port).Get();
    return socket_.Bind(description_.bindAddress, port) && socket_.Listen();
}

void ServiceListener::Resume()
{
    if (socket_.IsBound() && !thread_.joinable())
        thread_ = std::jthread([this](std::stop_token stop) { Execute(stop); });
}

void ServiceListener::Execute(std::stop_token stop)
{
    std::stop_callback wakeOnStop(stop, [this] { socket_.Wake(); });
    while (!stop.stop_requested()) {
        try {
            if (auto accepted = socket_.AcceptWithin(kAcceptWait))
                StartWorker(std::move(*accepted));
        } catch (...) {
            // One connection that could not be started must not end the loop.
        }
    }
}

void ServiceListener::StartWorker(UniqueFd accepted)
{
    if (!limit_->TryTake())
        return; // past the limit: the connection closes here
    bool handed = false;
    try {
        // A parked worker is tried first; only when none takes the socket, and a spawner exists,
        // is a new worker started.
        handed = park_->HandOff(accepted) || (spawn_ && SpawnWorker(std::move(accepted)));
    } catch (...) {
    }
    // Any path that left the connection unserved, an exception included, gives the slot back here;
    // otherwise the worker gives it back after serving.
    if (!handed)
        limit_->Release();
}

bool ServiceListener::SpawnWorker(UniqueFd accepted)
{
    auto fd = std::make_shared<UniqueFd>(std::move(accepted));
    return spawn_([fd, profile = description_.relay, park = park_, limit = limit_](std::stop_token stop) {
        ServeConnection(std::move(*fd), profile, stop);
        // The slot is freed before the wait, so a parked worker holds none.
        limit->Release();
        // The worker ends once the park yields no connection.
        while (auto next = park->Next(stop, kWorkerIdleLimit)) {
            ServeConnection(std::move(*next), profile, stop);
            limit->Release();
        }
    });
}

} // namespace flickport
