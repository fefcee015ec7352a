// Runs the main proxy alone on the given port until SIGINT or SIGTERM.
#include <cstdio>
#include <memory>

#include "base/thread_group.h"
#include "exports/library_wiring.h"
#include "stop_signals.h"

int main(int argc, char** argv)
{
    using namespace flickport;
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PORT\n", argv[0]);
        return 2;
    }
    const StopSignals stopSignals;

    auto info = std::make_shared<Tpyxinfo>();
    info->port.Set(argv[1]);
    ThreadGroup workers;
    ProxyEnvironment env;
    env.spawn = [&workers](std::function<void(std::stop_token)> body) { return workers.Spawn(std::move(body)); };
    // The library's main proxy as a plain relay: the figures are the relay's.
    ProxyDescription plain = LibraryProxy(ProxyKind::Main, {});
    plain.branch = {};
    {
        const auto proxy = MakeProxyListener(plain, info, env);
        if (!proxy->Bind()) {
            std::fprintf(stderr, "cannot bind port %s\n", argv[1]);
            return 1;
        }
        proxy->Resume();
        std::printf("listening on 127.0.0.1:%s\n", argv[1]);
        std::fflush(stdout);
        stopSignals.Wait();
    }
    workers.RequestStop();
    workers.WaitIdle(std::chrono::seconds(5));
    return 0;
}
