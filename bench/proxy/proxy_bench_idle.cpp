// Opens COUNT connections to a proxy and leaves them idle, then asks for URL
// on every one of them; prints how many were refused and how many answered.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "sockets/tcp_socket.h"

int main(int argc, char** argv)
{
    using namespace flickport;
    using namespace std::chrono_literals;
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s PROXY_PORT URL COUNT IDLE_SECONDS\n", argv[0]);
        return 2;
    }
    const auto port = std::uint16_t(std::atoi(argv[1]));
    const std::string request = std::string("GET ") + argv[2] + " HTTP/1.0\r\n\r\n";
    const int count = std::atoi(argv[3]);

    std::vector<TcpSocket> idle(count);
    int refused = 0;
    for (auto& s : idle) {
        s.SetTimeout(10s);
        if (!s.Connect("127.0.0.1", port))
            ++refused;
    }
    std::this_thread::sleep_for(std::chrono::seconds(std::atoi(argv[4])));
    int answered = 0;
    for (auto& s : idle)
        if (s.IsOpen() && s.SendAll(request)) {
            auto status = s.ReceiveLine();
            answered += status && status->find(" 200") != std::string::npos;
        }
    std::printf("connections %d refused %d answered %d\n", count, refused, answered);
    return refused == 0 && answered == count ? 0 : 1;
}
