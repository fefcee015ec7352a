#pragma once
// SIGINT and SIGTERM (and SIGPIPE, which a closed peer raises) blocked in the
// thread that makes this and every thread started after it, so the main
// thread can wait for a stop request.
#include <signal.h>

class StopSignals {
public:
    StopSignals()
    {
        sigset_t blocked = Stops();
        sigaddset(&blocked, SIGPIPE);
        pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
    }

    // Returns once SIGINT or SIGTERM arrived.
    void Wait() const
    {
        const sigset_t stops = Stops();
        int received = 0;
        sigwait(&stops, &received);
    }

private:
    static sigset_t Stops()
    {
        sigset_t set;
        sigemptyset(&set);
        sigaddset(&set, SIGINT);
        sigaddset(&set, SIGTERM);
        return set;
    }
};
