#pragma once
// The main proxy's stand-by answers: the stored video, or a silent video as
// long as the real one. Send errors end an answer silently.

#include <cstdint>
#include <string_view>

#include "sockets/tcp_socket.h"

namespace flickport {

inline constexpr std::size_t kStoredFlvPiece = 1024;

// Head, then the bytes in pieces of 1024.
void SendStoredFlv(TcpSocket& client, std::string_view data);
// A video of durationsec seconds (0 when out of the range a video can carry).
void SendSyntheticFlv(TcpSocket& client, std::int64_t durationsec);

} // namespace flickport
