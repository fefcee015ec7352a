/*
 * Resolves youku show pages. YoukuShow takes the video id from the page and requests the play
 * list, and ParseYoukuBody turns that reply into segment addresses. It reads the seed, keys,
 * stream type and file numbers, then builds the file id and key K. It then requests each segment's
 * file path with one shared sid and keeps the Location header of every reply. Any missing piece
 * before the segment loop fails the parse with nothing added.
 */
#include "resolvers/youku_site.h"

#include <cstdio>
#include <string_view>

#include "resolvers/parser_guard.h"
#include "resolvers/site_hosts.h"
#include "resolvers/text_markers.h"
#include "resolvers/youku_file_id.h"

namespace flickport {

namespace {

// Segments are numbered 0, 1, ... as "no":"k" or "no":k; at most 101.
int YoukuSegmentCount(std::string_view text)
{
    // For example, "no":"0" and "no":"1" present with "no":"2" absent gives 2; no segment numbers
    // give 0.
    int k = 0;
    while (k <= 100) {
        const std::string n = std::to_string(k);
        if (!Contains(text, "\"no\":\"" + n + "\"") && !Contains(text, "\"no\":" + n))
            break;
        ++k;
    }
    return k;
}

std::optional<std::string> YoukuStreamType(std::string_view text)
{
    const std::string types = ValueAfterUnchecked(text, "\"streamtypes\":[\"", "]");
    // flvhd wins over mp4 when both are listed, and it is requested as "flv".
    if (Contains(types, "flvhd"))
        return "flv";
    if (Contains(types, "mp4"))
        return "mp4";
    return std::nullopt;
}

std::optional<std::string> YoukuFileNumbers(std::string_view text, std::string_view type)
{
    // For example, ids text flv":"12*34*","mp4":"5*" with type "flv" gives start 3 + 3 = 6 and the
    // numbers 12*34*.
    const auto ids = FindValueAfter(text, "\"streamfileids\":{\"", "}");
    if (!ids)
        return std::nullopt;
    // After the type name come the three characters ":".
    return ValueFrom(*ids, UncheckedEnd(*ids, type) + 3, "\"");
}

std::string HeaderValue(std::string_view head, std::string_view name)
{
    const auto at = head.find(name);
    if (at == std::string_view::npos)
        return {};
    const auto rest = head.substr(at + name.size());
    // The first occurrence of name anywhere in the head is used, matched case-sensitively, up to
    // the end of its line.
    return TrimText(rest.substr(0, rest.find_first_of("\r\n")));
}

std::string SegmentHex(int segment)
{
    char hh[8];
    // Gives two upper-case hex digits of the low byte: segment 10 gives "0A".
    std::snprintf(hh, sizeof hh, "%02X", static_cast<unsigned>(segment) & 0xFFu);
    return hh;
}

bool ParseYoukuBody(ResolverSession& thread, ResultList& list, const std::string& text)
{
    const auto seedText = FindValueAfter(text, "\"seed\":", ",");
    if (!seedText)
        return false;
    const auto seed = ParseDecimal32(*seedText);
    if (!seed)
        return false;
    const int segments = YoukuSegmentCount(text);
    // With no segment numbers found, segment 0 is still requested.
    const int last = segments > 0 ? segments - 1 : 0;
    const std::string key1 = ValueAfterUnchecked(text, "\"key1\":\"", "\"");
    const std::string key2 = ValueAfterUnchecked(text, "\"key2\":\"", "\"");
    const auto type = YoukuStreamType(text);
    if (!type)
        return false;
    const auto numbers = YoukuFileNumbers(text, *type);
    if (!numbers)
        return false;
    const auto mixed = YoukuMixedAlphabet(*seed);
    if (!mixed)
        return false;
    const auto fileId = YoukuFileId(*numbers, *mixed);
    if (!fileId)
        return false;
    const auto key = YoukuKey(key1, key2);
    if (!key)
        return false;

    // Both "%s" places (after the sid and inside the file id) take the segment.
    const std::string head =
        "http://" + thread.Hosts().Of<YoukuHosts>().file + "/player/getFlvPath/sid/" + YoukuSid() + "_";
    // The file id's "%s" at indices 8 and 9 is cut out, and the segment's hex takes its place;
    // segment 1 puts in "01".
    const std::string idBefore = fileId->substr(0, 8);
    const std::string idAfter = fileId->substr(10);
    for (int segment = 0; segment <= last; ++segment) {
        // Checked before every request so a terminated thread stops and fails the parse; addresses
        // found so far stay in the list.
        if (thread.Terminated())
            return false;
        const std::string hh = SegmentHex(segment);
        const std::string address = head + hh + "/st/" + *type + "/fileid/" + idBefore + hh + idAfter + "?K=" + *key;
        std::string reply;
        std::string replyHead;
        // A failed segment request is skipped, and later segments are still tried.
        if (!thread.FetchPage(address, reply, replyHead, kPlainPage))
            continue;
        std::string location = HeaderValue(replyHead, "Location:");
        if (!location.empty())
            list.push_back(std::move(location));
    }
    return true;
}

} // namespace

bool ParseYouku(ResolverSession& thread, ResultList& list, const std::string& body)
{
    return RunParser(body, [&](const std::string& text) { return ParseYoukuBody(thread, list, text); });
}

namespace {

bool YoukuShow(const RouteInput& in, ResolverPlan& plan)
{
    const auto text = in.PageText(plan);
    // For example, "var videoId = 'XM12';" gives XM12.
    const auto id = text ? Between(*text, "var videoId", "'", "';") : std::nullopt;
    if (!id)
        return false;
    plan.apiurl = HttpAddress(in.hosts.Of<YoukuHosts>().page,
                              "/player/getPlayList/VideoIDS/" + *id +
                                  "/version/5/source/video/password/?ran=" + in.SignedTick() + "&n=3");
    return true;
}

constexpr SiteRoute kYoukuRoutes[] = {
    {[](const SiteHosts& h) { return HttpAddress(h.Of<YoukuHosts>().page, "/v_show/"); }, YoukuShow},
};

} // namespace

const VideoSite kYoukuSite{"youku", kYoukuRoutes, ParsedBy<ParseYouku>};

} // namespace flickport
