#pragma once
// What the settings window needs of a proxy listener. A listener is created
// suspended with the shared settings; Bind takes its kind's port from them
// (port, porttrue or porttrue2) and binds all local addresses; Resume starts
// the accept loop. Destruction stops the loop and waits for its thread (the
// loop looks at the stop request at least once a second); a listener that
// was never resumed is discarded without listening.

#include <memory>

namespace flickport {

struct Tpyxinfo;

enum class ProxyKind { Main, Pac, Lan };

class ProxyListener {
public:
    virtual ~ProxyListener() = default;
    virtual bool Bind() = 0;
    virtual void Resume() = 0;
};

} // namespace flickport
