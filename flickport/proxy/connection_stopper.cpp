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
    if (stop_)
        ShutdownIfOpen(fd);
}

void ConnectionStopper::SetUpstream(int fd)
{
    std::lock_guard lock(mutex_);
    upstream_ = fd;
    if (stop_)
        ShutdownIfOpen(fd);
}

void ConnectionStopper::RequestStop()
{
    std::lock_guard lock(mutex_);
    stop_ = true;
    ShutdownIfOpen(client_);
    ShutdownIfOpen(upstream_);
    source_.request_stop();
}

} // namespace flickport
