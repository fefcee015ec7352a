#pragma once
// A loopback port whose server never answers a connect: its listener has room
// for one pending connection and holds it, so the kernel drops later SYNs and
// a connect waits until its own timeout.

#include <cstdint>

#include "sockets/tcp_socket.h"
#include "sockets/unique_fd.h"

namespace flickport::fakes {

class UnansweredPort {
public:
    UnansweredPort();

    std::uint16_t Port() const { return port_; }
    // False where the kernel completes connects past a full accept queue; a
    // test that needs the silence skips then.
    bool Silent() const { return silent_; }

private:
    UniqueFd listener_;
    TcpSocket queued_;
    std::uint16_t port_ = 0;
    bool silent_ = false;
};

} // namespace flickport::fakes
