#include "testing/loopback_client.h"

#include <sys/socket.h>

#include <chrono>

#include "platform/endpoint.h"
#include "platform/tcp_listener.h"
#include "platform/unique_fd.h"

namespace flickport::fakes {

using namespace std::chrono_literals;

std::string freePortText()
{
    TcpListener probe;
    probe.bindEphemeral("127.0.0.1");
    return std::to_string(probe.localPort());
}

TcpSocket clientFrom(const char* localAddress, std::uint16_t port)
{
    UniqueFd fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    const auto from = numericEndpoint(localAddress, 0);
    const auto to = numericEndpoint("127.0.0.1", port);
    if (::bind(fd.get(), from->address(), from->length) != 0 || ::connect(fd.get(), to->address(), to->length) != 0)
        return TcpSocket{};
    TcpSocket s(std::move(fd));
    s.setTimeout(5000ms);
    return s;
}

std::string readUntilClose(TcpSocket& s)
{
    std::string all;
    char buf[4096];
    while (auto n = s.receiveSome(buf))
        all.append(buf, *n);
    return all;
}

bool closedWithoutData(TcpSocket& s)
{
    char buf[1];
    return s.waitReadable(3000ms) && !s.receiveSome(buf);
}

} // namespace flickport::fakes
