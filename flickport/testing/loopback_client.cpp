/*
 * Loopback test clients: finding a free port, connecting from a chosen local address, reading a
 * reply to its end, and checking for a silent close. The helpers share no state and work only
 * through TcpSocket and the endpoint helpers.
 */
#include "testing/loopback_client.h"

#include <sys/socket.h>

#include <chrono>

#include "sockets/endpoint.h"
#include "sockets/tcp_listener.h"
#include "sockets/unique_fd.h"

namespace flickport::fakes {

using namespace std::chrono_literals;

// The port is read while probe still holds it and is released when probe is destroyed on return,
// so another socket may take it before the caller binds it.
std::string FreePortText()
{
    TcpListener probe;
    probe.BindEphemeral("127.0.0.1");
    return std::to_string(probe.LocalPort());
}

TcpSocket ClientFrom(const char* localAddress, std::uint16_t port)
{
    // Binding to port 0 fixes the local address but lets the kernel choose the local port; a
    // failed bind or connect gives back a default TcpSocket.
    UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const auto from = NumericEndpoint(localAddress, 0);
    const auto to = NumericEndpoint("127.0.0.1", port);
    if (::bind(fd.Get(), from->Address(), from->length) != 0 || ::connect(fd.Get(), to->Address(), to->length) != 0)
        return TcpSocket{};
    TcpSocket s(std::move(fd));
    // This 5 s timeout is what ends ReadUntilClose when the peer never closes.
    s.SetTimeout(5000ms);
    return s;
}

std::string ReadUntilClose(TcpSocket& s)
{
    std::string all;
    char buf[4096];
    // The loop stops at the first ReceiveSome without a value.
    while (auto n = s.ReceiveSome(buf))
        all.append(buf, *n);
    return all;
}

bool ClosedWithoutData(TcpSocket& s)
{
    char buf[1];
    // This waits at most 3 s, and is true only when the socket turns readable and the read then
    // yields nothing.
    return s.WaitReadable(3000ms) && !s.ReceiveSome(buf);
}

} // namespace flickport::fakes
