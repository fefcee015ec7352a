// Which video site a page belongs to, and what its service address is: the
// routing table lists the sites in the order their address patterns are
// tried. Chain routes run in table order and the first match decides; late
// routes then run on every page still resolving and replace the result.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/video_address_rules.h"
#include "resolvers/video_site.h"

namespace flickport {

// Every site the resolver knows, in routing order.
std::span<const VideoSite* const> SiteTable();

// Runs the routes for `page`; a site's step fetches the page or what else
// it needs through `thread`. `tick` fills the sites' "%d".
ResolverPlan ResolveSite(ResolverSession& thread, const std::string& page, std::uint32_t tick);

// The sites' quirks, asked of every site in the table. The address rules
// work on the default hosts, for the video list.
const VideoAddressRules& SiteAddressRules();
bool PageDurationMode(std::string_view page, const SiteHosts& hosts);
// The first site's player-cache prefix for the page; empty for none.
std::string PagePlayerCache(std::string_view lowerPage, const SiteHosts& hosts);
std::vector<std::string> SiteBlockedNavigations(const SiteHosts& hosts);

} // namespace flickport
