#pragma once
// The library's real wiring, in one place: the settings window's listeners
// run the three proxies, the main and the PAC proxy leaving the relay through
// the video branches of detection and pac, their workers in the window's
// thread group and the window's guid as the LAN token; its page window is the
// web form over the window's own platform. Tests that need the real graph
// build it from here too.

#include <memory>

#include "forms/frame_parts.h"
#include "proxy/proxy_services.h"

namespace flickport {

FrameParts LibraryParts();

// The environment of the library's own proxies, for the settings that
// `info` belongs to.
ProxyEnvironment LibraryProxyEnvironment(const std::shared_ptr<Tpyxinfo>& info);

} // namespace flickport
