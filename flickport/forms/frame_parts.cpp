#include "forms/frame_parts.h"

namespace flickport {
namespace {

// Stands in until the proxies are wired: binding fails, nothing listens.
class UnboundListener final : public ProxyListener {
public:
    bool Bind() override { return false; }
    void Resume() override {}
};

} // namespace

FrameParts LibraryParts()
{
    FrameParts parts;
    parts.makeListener = [](ProxyKind, std::shared_ptr<Tpyxinfo>) -> std::unique_ptr<ProxyListener> {
        return std::make_unique<UnboundListener>();
    };
    parts.makePage = [](TproxyForm&) -> std::shared_ptr<PageWindow> { return nullptr; };
    return parts;
}

} // namespace flickport
