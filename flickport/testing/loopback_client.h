#pragma once
// Clients of servers under test, all on loopback.

#include <cstdint>
#include <string>

#include "sockets/tcp_socket.h"

namespace flickport::fakes {

// A port that was free a moment ago (Bind refuses port 0).
std::string FreePortText();

// A client connected to 127.0.0.1:port from the given local address.
TcpSocket ClientFrom(const char* localAddress, std::uint16_t port);

// Everything the peer sends until it closes (or the socket's timeout).
std::string ReadUntilClose(TcpSocket& s);

// True when the peer closes without sending anything more.
bool ClosedWithoutData(TcpSocket& s);

} // namespace flickport::fakes
