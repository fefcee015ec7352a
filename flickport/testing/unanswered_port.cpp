/*
 * Binds a listener to a loopback ephemeral port with backlog 0 and fills its pending slot with
 * queued_. It then probes with a short connect to learn whether further connects go unanswered.
 */
#include "testing/unanswered_port.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>

#include "sockets/endpoint.h"

namespace flickport::fakes {

UnansweredPort::UnansweredPort() : listener_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    const auto any = NumericEndpoint("127.0.0.1", 0);
    // On any failure here, port_ stays 0 and silent_ stays false.
    if (::bind(listener_.Get(), any->Address(), any->length) != 0 || ::listen(listener_.Get(), 0) != 0)
        return;
    sockaddr_in bound{};
    socklen_t size = sizeof bound;
    ::getsockname(listener_.Get(), reinterpret_cast<sockaddr*>(&bound), &size);
    port_ = ntohs(bound.sin_port);
    // queued_ holds the one pending slot for the object's whole life and is never accepted.
    if (!queued_.Connect("127.0.0.1", port_))
        return;
    TcpSocket probe;
    probe.SetTimeout(std::chrono::milliseconds(200));
    // A probe that fails within 200 ms shows that connects go unanswered.
    silent_ = !probe.Connect("127.0.0.1", port_);
}

} // namespace flickport::fakes
