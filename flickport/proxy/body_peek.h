#pragma once
// A look at the first bytes of a reply's body that leaves them in place, so
// the client still gets the body whole from the one reply the origin sent.

#include <cstddef>
#include <optional>
#include <string>

#include "sockets/tcp_socket.h"

namespace flickport {

// The next n bytes from `from`, put back in front of the rest; nullopt when
// they did not all come (the socket is then Failed()).
std::optional<std::string> PeekBody(TcpSocket& from, std::size_t n);

} // namespace flickport
