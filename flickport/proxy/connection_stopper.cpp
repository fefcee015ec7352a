#include "proxy/connection_stopper.h"

#include <sys/socket.h>

namespace flickport {
namespace {

void shutdownIfOpen(int fd)
{
    if (fd >= 0)
        ::shutdown(fd, SHUT_RDWR);
}

} // namespace

void ConnectionStopper::setClient(int fd)
{
    std::lock_guard lock(mutex_);
    client_ = fd;
    if (stop_)
        shutdownIfOpen(fd);
}

void ConnectionStopper::setUpstream(int fd)
{
    std::lock_guard lock(mutex_);
    upstream_ = fd;
    if (stop_)
        shutdownIfOpen(fd);
}

void ConnectionStopper::requestStop()
{
    std::lock_guard lock(mutex_);
    stop_ = true;
    shutdownIfOpen(client_);
    shutdownIfOpen(upstream_);
}

} // namespace flickport
