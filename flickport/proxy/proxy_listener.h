#pragma once
// What the settings window needs of a proxy listener. A listener is created
// suspended with the shared settings; Bind takes its kind's port from them
// (port, porttrue or porttrue2) and binds its kind's address; Resume starts
// the accept loop. Destruction stops the loop and waits for its thread (the
// loop looks at the stop request at least once a second); a listener that
// was never resumed is discarded without listening.

#include <memory>

namespace flickport {

struct Tpyxinfo;

// The three proxies, by their listener and worker.
enum class ProxyKind {
    Main, // TServiceThread, TTCPHttpThrd
    Pac,  // TServiceThread_true, TTCPHttpThrd_true
    Lan,  // TServiceThread_true2, TTCPHttpThrd_true2
};

class ProxyListener {
public:
    virtual ~ProxyListener() = default;
    virtual bool Bind() = 0;
    virtual void Resume() = 0;
};

} // namespace flickport
