#include "proxy/connection_stopper.h"

#include <sys/socket.h>

namespace flickport {
namespace {

void ShutdownIfOpen(int fd)
{
    if (fd >= 0)
        ::shutdown(fd, SHUT_RDWR);
}

} // namespace

void ConnectionStopper::SetClient(int fd)
{
    std::lock_guard lock(mutex_);
    client_ = fd;
    if (source_.stop_requested())
        ShutdownIfOpen(fd);
}

void ConnectionStopper::SetUpstream(int fd)
{
    std::lock_guard lock(mutex_);
    upstream_ = fd;
    if (source_.stop_requested())
        ShutdownIfOpen(fd);
}

void ConnectionStopper::RequestStop()
{
    std::lock_guard lock(mutex_);
    // Sockets first: a connect woken by the stop must find the client shut
    // down, or it would still send its error page.
    ShutdownIfOpen(client_);
    ShutdownIfOpen(upstream_);
    source_.request_stop();
}

} // namespace flickport
