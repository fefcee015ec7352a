#pragma once
// A listening TCP socket: bound with SO_REUSEADDR (so a stopped proxy can be
// bound again at once), accepting with a bounded wait so that an accept loop
// can look at its stop request in between.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "sockets/tcp_socket.h"
#include "sockets/unique_fd.h"

namespace flickport {

class TcpListener {
public:
    // address is numeric ("127.0.0.1", "0.0.0.0"); port is decimal text 1..65535.
    // False (and nothing bound) on a bad port text or when the system refuses.
    bool Bind(std::string_view address, std::string_view portText);
    // The same on a port the system chooses (servers inside tests and benchmarks).
    bool BindEphemeral(std::string_view address);
    bool Listen();
    bool IsBound() const { return fd_.Valid(); }
    void Close() { fd_.Reset(); }
    // The port actually bound.
    std::uint16_t LocalPort() const;

    // Ends a wait in AcceptWithin on another thread at once; the socket
    // accepts nothing more afterwards.
    void Wake() const;

    // A connection accepted within the wait, or nullopt.
    std::optional<UniqueFd> AcceptWithin(Millis wait);

private:
    UniqueFd fd_;
};

} // namespace flickport
