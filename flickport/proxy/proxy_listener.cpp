/*
 * Runs one proxy's accept loop on its own thread and hands each accepted socket to a worker from
 * the spawner, which relays that connection with HttpRelay under the relay profile. Bind must
 * succeed before Resume, and Resume starts the thread only once. Destruction asks the loop to
 * stop, joins it, then closes the listening socket.
 */
#include "proxy/proxy_listener.h"

#include "proxy/connection_stopper.h"
#include "proxy/http_relay.h"

namespace flickport {
namespace {

using namespace std::chrono_literals;

// Each accept wait ends after a second at most, so the loop checks for a stop request at least
// that often.
constexpr Millis kAcceptWait = 1000ms;

} // namespace

ProxyListener::ProxyListener(ServiceDescription description, WorkerSpawner spawn)
    : description_(std::move(description)), spawn_(std::move(spawn))
{
}

ProxyListener::~ProxyListener()
{
    if (thread_.joinable()) {
        thread_.request_stop();
        thread_.join();
    }
    socket_.close();
}

bool ProxyListener::Bind(std::string_view portText)
{
    // Once the loop runs, the bound socket stays as it is.
    if (thread_.joinable())
        return false;
    return socket_.bind(description_.bindAddress, portText) && socket_.listen();
}

bool ProxyListener::Resume()
{
    if (!socket_.isBound() || thread_.joinable())
        return false;
    thread_ = std::jthread([this](std::stop_token stop) { Execute(stop); });
    return true;
}

void ProxyListener::Execute(std::stop_token stop)
{
    // A stop request wakes a pending accept, so stopping does not have to wait out kAcceptWait.
    std::stop_callback wakeOnStop(stop, [this] { socket_.wake(); });
    while (!stop.stop_requested()) {
        try {
            if (auto accepted = socket_.acceptWithin(kAcceptWait))
                startWorker(std::move(*accepted));
        } catch (...) {
            // One connection that could not be started must not end the loop.
        }
    }
}

void ProxyListener::startWorker(UniqueFd accepted)
{
    // The lambda captures a shared pointer to the descriptor, so copies of the lambda share one
    // handle and the descriptor itself moves only once, into the relay.
    auto fd = std::make_shared<UniqueFd>(std::move(accepted));
    auto profile = description_.relay;
    spawn_([fd, profile](std::stop_token stop) {
        ConnectionStopper stopper;
        // Declared after stopper, so this callback is unregistered before stopper is destroyed; it
        // turns the worker's stop request into one the relay sees.
        std::stop_callback onStop(stop, [&stopper] { stopper.requestStop(); });
        try {
            HttpRelay relay(TcpSocket(std::move(*fd)), profile, stopper);
            relay.run();
        } catch (...) {
            // An exception ends this connection only; its sockets close here.
        }
    });
}

} // namespace flickport
