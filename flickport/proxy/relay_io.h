#pragma once
// Moving bytes between the client and the upstream server: fixed-size
// bodies in 64 KiB blocks, chunked bodies line by line, bodies that end with
// the server's close, and CONNECT tunnels. Each wait is bounded by the
// sockets' own timeouts.

#include <cstdint>

#include "sockets/tcp_socket.h"

namespace flickport {

inline constexpr std::size_t kRelayBlock = 65536;

// Exactly n bytes from one socket to the other, in blocks of at most
// kRelayBlock; false on any error.
bool RelayBody(TcpSocket& from, TcpSocket& to, std::uint64_t n);

// A chunked body with its size lines, chunk ends and trailer, up to and
// including the empty line after the last chunk; false on any error and on
// a size line that holds no chunk size, which is not passed on.
bool RelayChunkedBody(TcpSocket& from, TcpSocket& to);

// Everything until the sender closes (which leaves `from` Failed()).
void RelayUntilClose(TcpSocket& from, TcpSocket& to);

// Lines up to and including the first empty one, each sent with CR LF.
bool RelayHeadLines(TcpSocket& from, TcpSocket& to);

// Both directions until either side closes or errs (false) or neither says
// anything for `idle` (true). Bytes the client sent early go first.
bool RelayTunnel(TcpSocket& client, TcpSocket& upstream, Millis idle);

} // namespace flickport
