/*
 * Closes the held descriptor before adopting another one, unless the two are the same.
 */
#include "sockets/unique_fd.h"

#include <unistd.h>

namespace flickport {

void UniqueFd::Reset(int fd) noexcept
{
    if (fd_ >= 0 && fd_ != fd)
        ::close(fd_);
    fd_ = fd;
}

} // namespace flickport
