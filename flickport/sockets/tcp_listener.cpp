/*
 * Binds a non-blocking TCP socket to a numeric address, listens on it and hands out accepted
 * connections one bounded wait at a time. Bind and BindEphemeral first drop any earlier socket, so
 * a failed bind leaves the listener unbound, and Listen needs a successful bind before it.
 * AcceptWithin tries accept4 at once and polls only when nothing is pending. Wake shuts the socket
 * down so that a wait on another thread returns.
 */
#include "sockets/tcp_listener.h"

#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>

#include "sockets/endpoint.h"
#include "sockets/port_text.h"

namespace flickport {
namespace {

bool BindEndpoint(UniqueFd& out, const Endpoint& e)
{
    UniqueFd fd(::socket(e.Family(), SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
    if (!fd)
        return false;
    int one = 1;
    setsockopt(fd.Get(), SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(fd.Get(), e.Address(), e.length) != 0)
        return false;
    // out only takes the descriptor after bind succeeded; on any failure the local fd closes it.
    out = std::move(fd);
    return true;
}

} // namespace

bool TcpListener::Bind(std::string_view address, std::string_view portText)
{
    fd_.Reset();
    const auto port = ParsePortText(portText);
    if (!port)
        return false;
    const auto e = NumericEndpoint(address, *port);
    return e && BindEndpoint(fd_, *e);
}

bool TcpListener::BindEphemeral(std::string_view address)
{
    fd_.Reset();
    // Port 0 lets the system choose a free port; LocalPort reports which one.
    const auto e = NumericEndpoint(address, 0);
    return e && BindEndpoint(fd_, *e);
}

bool TcpListener::Listen()
{
    return fd_ && ::listen(fd_.Get(), SOMAXCONN) == 0;
}

std::uint16_t TcpListener::LocalPort() const
{
    Endpoint e;
    e.length = sizeof e.storage;
    // length starts as the whole storage size, and getsockname shrinks it to the size of the
    // address it writes.
    if (!fd_ || getsockname(fd_.Get(), reinterpret_cast<sockaddr*>(&e.storage), &e.length) != 0)
        return 0;
    if (e.Family() == AF_INET)
        return ntohs(reinterpret_cast<const sockaddr_in*>(&e.storage)->sin_port);
    if (e.Family() == AF_INET6)
        return ntohs(reinterpret_cast<const sockaddr_in6*>(&e.storage)->sin6_port);
    return 0;
}

void TcpListener::Wake() const
{
    if (fd_)
        ::shutdown(fd_.Get(), SHUT_RDWR);
}

std::optional<UniqueFd> TcpListener::AcceptWithin(Millis wait)
{
    if (!fd_)
        return std::nullopt;
    // A busy listener usually has the next connection waiting: try first, wait after.
    UniqueFd client(::accept4(fd_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (client)
        return client;
    // EAGAIN means nothing is pending, and EINTR or ECONNABORTED (a client that left before
    // accept) are worth a fresh wait. Every other error takes the short pause below, at most 10 ms
    // or the wait if that is shorter.
    if (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ECONNABORTED) {
        // Out of descriptors or the socket was woken: the listener stays
        // readable, so pause instead of spinning on it.
        ::poll(nullptr, 0, int(std::min<long long>(wait.count(), 10)));
        return std::nullopt;
    }
    pollfd p{fd_.Get(), POLLIN, 0};
    int r;
    // A signal restarts the poll with the full wait again.
    do
        r = ::poll(&p, 1, int(wait.count()));
    while (r < 0 && errno == EINTR);
    if (r <= 0)
        return std::nullopt;
    // A readable listener does not promise a connection: the client may have gone before this
    // accept, and then the result is nullopt.
    client.Reset(::accept4(fd_.Get(), nullptr, nullptr, SOCK_CLOEXEC));
    if (!client)
        return std::nullopt;
    return client;
}

} // namespace flickport
