#pragma once
// The library's real wiring, in one place: the table of the three proxies
// (where each listens, which port of the settings it binds, who may use it,
// the branch its workers leave the relay through), their workers in the
// settings window's thread group with the window's guid as the LAN token, and
// the page window as the web form over the window's own platform. Tests that
// need the real graph build it from here too.

#include <memory>

#include "core/video_hub.h"
#include "forms/frame_parts.h"
#include "proxy/proxy_services.h"

namespace flickport {

FrameParts LibraryParts();

// The library's proxy of `kind`, its branch reporting to `owner`.
ProxyDescription LibraryProxy(ProxyKind kind, std::weak_ptr<VideoHub> owner);

// The environment of the library's own proxies, for the settings that
// `info` belongs to.
ProxyEnvironment LibraryProxyEnvironment(const std::shared_ptr<Tpyxinfo>& info);

// The library's listener of `kind` over `info` in the given environment
// (LibraryProxyEnvironment(info) for the library itself).
std::unique_ptr<ServiceListener> MakeLibraryListener(ProxyKind kind, std::shared_ptr<Tpyxinfo> info,
                                                     const ProxyEnvironment& env);

} // namespace flickport
