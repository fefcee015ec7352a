// VideoSite: one video site in one place: the address patterns that
// recognise its pages, for each the step that builds the service request
// (fetching the page first where the video's identifier lies in it), the
// parser of the service's reply, and its quirks outside address resolution.
// The site's file also holds its hosts type with their defaults (read
// through SiteHosts::Of) and any request style of its own. Adding a site
// takes its header and source and, in site_chain.cpp, the include of that
// header and one entry in the routing table, which lists the sites in the
// order their patterns are tried.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "resolvers/resolver_session.h"

namespace flickport {

struct VideoSite;

// What the resolver thread does for a page: the site and its request.
struct ResolverPlan {
    // The site whose route matched and found the video's identifier; null
    // when none did (nothing is requested then).
    const VideoSite* site = nullptr;
    // The service address; SetApiUrl splits it unless splitApiUrl is false
    // (a site whose service request asks for the page itself).
    std::string apiurl;
    bool splitApiUrl = true;
    // What a site's step learned for its parser beyond the reply: the
    // video's identifier, and the number of blocks the video is served in
    // where the site says so before the service request.
    std::string videoId;
    std::int32_t blocks = 0;
    // The thread ends without a service request.
    bool endThread = false;
};

// What a route's step works from.
struct RouteInput {
    ResolverSession& thread;
    const std::string& page;
    const SiteHosts& hosts;
    std::uint32_t tick;

    // The tick as the sites' "%d": a signed decimal.
    std::string SignedTick() const;
    // The page's text; nullopt, with plan.endThread set, when the fetch failed.
    std::optional<std::string> PageText(ResolverPlan& plan) const;
};

// One address pattern of a site and what follows when a page address
// contains it: the step fills the plan and answers whether the video's
// identifier was found; a step that must end the thread sets plan.endThread.
struct SiteRoute {
    enum class Phase {
        // Tried in table order; the first whose pattern matches decides.
        Chain,
        // Tried after the chain on every page still resolving; a match
        // replaces the chain's result.
        Late,
    };
    std::string (*pattern)(const SiteHosts&);
    bool (*step)(const RouteInput&, ResolverPlan&);
    Phase phase = Phase::Chain;
};

// The addresses found from the service's reply (a parser may fetch more
// through the thread); nullopt ends the resolution without registering.
using ReplyParser = std::optional<ResultList> (*)(ResolverSession& thread, const ResolverPlan& plan,
                                                  const std::string& body);

// What a site asks of the video list and the page window beyond resolving
// its pages; each member may be null.
struct SiteQuirks {
    // True for a found address that is never a video (an image server's).
    bool (*notVideo)(std::string_view videourl, const SiteHosts&) = nullptr;
    // True when a registered address that begins with `wanted` is the video
    // `wanted` names (the site's servers add characters after it).
    bool (*prefixNamesVideo)(std::string_view wanted, const SiteHosts&) = nullptr;
    // True when the page's stand-by video and timer follow the real video's
    // duration (duration mode).
    bool (*durationMode)(std::string_view page, const SiteHosts&) = nullptr;
    // The address prefix of the player files cleared from the cache before
    // the page loads; empty for none. The page address is in lower case.
    std::string (*playerCache)(std::string_view lowerPage, const SiteHosts&) = nullptr;
    // Address parts whose navigations the hidden page cancels.
    std::vector<std::string> (*blockedNavigations)(const SiteHosts&) = nullptr;
};

struct VideoSite {
    std::string_view name;
    std::span<const SiteRoute> routes;
    // Null for a site whose pages end the thread before any request.
    ReplyParser parse = nullptr;
    SiteQuirks quirks{};
};

// A ReplyParser for a parser that reads the reply alone.
template <bool (*Parse)(ResolverSession&, ResultList&, const std::string&)>
std::optional<ResultList> ParsedBy(ResolverSession& thread, const ResolverPlan&, const std::string& body)
{
    ResultList list;
    Parse(thread, list, body);
    return list;
}

// The site's name, empty when the plan names none.
std::string_view SiteName(const ResolverPlan& plan);

// "http://" + host + path.
std::string HttpAddress(std::string_view host, std::string_view path);

// The text after the last slash or backslash, all of it when there is neither.
std::string LastPathPart(std::string_view text);

// From the first `marker` on: the text between the first `open` and the
// first `close`; nullopt when one of them is missing or nothing lies between.
std::optional<std::string> Between(std::string_view text, std::string_view marker, std::string_view open,
                                   std::string_view close);

} // namespace flickport
