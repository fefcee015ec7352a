// Which video site a page belongs to, and what its service address is: the
// routing table lists the sites in the order their address patterns are
// tried. Chain routes run in table order and the first match decides; late
// routes then run on every page still resolving and replace the result.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "resolvers/video_site.h"

namespace flickport {

// Every site the resolver knows, in routing order.
std::span<const VideoSite* const> SiteTable();

// Runs the routes for `page`; fetches the page or the sohu blog's
// information through `thread` where a site needs it. `tick` fills the
// sites' "%d".
ResolverPlan ResolveSite(ResolverSession& thread, const std::string& page, std::uint32_t tick);

} // namespace flickport
