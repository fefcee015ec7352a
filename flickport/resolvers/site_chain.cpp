#include "resolvers/site_chain.h"

#include <array>
#include <optional>

#include "resolvers/sohu_blog_parser.h"
#include "resolvers/text_markers.h"

namespace flickport {

std::string LastPathPart(std::string_view text) {
  const auto slash = text.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? text : text.substr(slash + 1));
}

namespace {

struct ChainInput {
  ResolverSession& thread;
  const std::string& page;
  const SiteHosts& hosts;
  std::uint32_t tick;

  // The tick as the sites' "%d": a signed decimal.
  std::string SignedTick() const { return std::to_string(static_cast<std::int32_t>(tick)); }

  // The page's text; nullopt when the fetch failed.
  std::optional<std::string> FetchPageText() const {
    std::string body;
    std::string head;
    if (!thread.FetchPage(page, body, head, FetchKind::Plain)) return std::nullopt;
    return body;
  }
};

// From the first `marker` on: the text between the first `open` and the
// first `close`; nullopt when one of them is missing or nothing lies between.
std::optional<std::string> Between(std::string_view text, std::string_view marker,
                                   std::string_view open, std::string_view close) {
  const auto at = text.find(marker);
  if (at == std::string_view::npos) return std::nullopt;
  const std::string_view from = text.substr(at);
  const auto begin = from.find(open);
  const auto end = from.find(close);
  if (begin == std::string_view::npos || end == std::string_view::npos ||
      end < begin + open.size())
    return std::nullopt;
  std::string value(from.substr(begin + open.size(), end - begin - open.size()));
  if (value.empty()) return std::nullopt;
  return value;
}

// What one test does once the page address matched: fills the plan and
// answers whether the video's identifier was found. A step that must end
// the thread sets plan.endThread.
using ChainStep = bool (*)(const ChainInput&, ResolverPlan&);

struct ChainEntry {
  std::string (*pattern)(const SiteHosts&);  // the text the page address contains
  ResolverKind kind;
  ChainStep step;
};

// Fetches the page for a step that reads its identifier from the page text.
std::optional<std::string> PageText(const ChainInput& in, ResolverPlan& plan) {
  auto text = in.FetchPageText();
  if (!text) plan.endThread = true;
  return text;
}

bool Ku6Show(const ChainInput& in, ResolverPlan& plan) {
  plan.apiurl = "http://" + in.hosts.Ku6VideoHost + "/fetchVideo4Player/" + LastPathPart(in.page);
  return true;
}

bool Ku6Special(const ChainInput& in, ResolverPlan& plan) {
  plan.apiurl = in.page;
  return true;
}

bool YoukuShow(const ChainInput& in, ResolverPlan& plan) {
  const auto text = PageText(in, plan);
  const auto id = text ? Between(*text, "var videoId", "'", "';") : std::nullopt;
  if (!id) return false;
  plan.apiurl = "http://" + in.hosts.YoukuPageHost + "/player/getPlayList/VideoIDS/" + *id +
                "/version/5/source/video/password/?ran=" + in.SignedTick() + "&n=3";
  return true;
}

bool WatchPage(const ChainInput&, ResolverPlan& plan) {
  plan.endThread = true;
  return false;
}

bool SinaBlog(const ChainInput& in, ResolverPlan& plan) {
  const std::string last = LastPathPart(in.page);
  const auto dash = last.find('-');
  const std::string vid = dash == std::string::npos ? std::string() : last.substr(0, dash);
  const auto text = PageText(in, plan);
  const auto pid = text ? Between(*text, "_S_PID_", "\"", "\";") : std::nullopt;
  if (!pid) return false;
  plan.apiurl = "http://" + in.hosts.SinaPlayHost + "/v_play.php?vid=" + vid + "&pid=" + *pid +
                "&tid=2&ran=0.0" + in.SignedTick();
  return true;
}

bool TudouService(const ChainInput& in, ResolverPlan& plan, std::string_view marker,
                  std::string_view open, std::string_view close, const std::string& service) {
  const auto text = PageText(in, plan);
  const auto raw = text ? Between(*text, marker, open, close) : std::nullopt;
  if (!raw) return false;
  std::string id = TrimText(*raw);
  id = id.substr(0, id.find('\r'));
  if (id.empty()) return false;
  plan.apiurl = "http://" + in.hosts.TudouCdnHost + service + "&id=" + id + "&noCatch=" +
                in.SignedTick();
  return true;
}

bool TudouProgram(const ChainInput& in, ResolverPlan& plan) {
  return TudouService(in, plan, "var iid", "=", ",", "/v2/cdn?safekey=" + in.hosts.QuietHarborSun);
}

bool TudouHdProgram(const ChainInput& in, ResolverPlan& plan) {
  return TudouService(in, plan, "iid:", "\"", "\",", "/v2/kili?safekey=" + in.hosts.PaleRiverStonesA);
}

// The sohu blog's service request asks for the page itself; the block count
// comes from the information service's block 0.
bool SohuBlog(const ChainInput& in, ResolverPlan& plan) {
  plan.id = LastPathPart(in.page);
  plan.apiurl = SohuBlogInfoAddress(in.hosts, plan.id, 0);
  plan.splitApiUrl = false;
  std::string body;
  std::string head;
  ResultList unused;
  std::int32_t count = 0;
  if (!in.thread.FetchPage(plan.apiurl, body, head, FetchKind::Plain) ||
      !ParseSohuBlog(in.thread, unused, body, count)) {
    plan.endThread = true;
    return false;
  }
  plan.blocks = count;
  return true;
}

bool SohuTv(const ChainInput& in, ResolverPlan& plan) {
  const auto text = PageText(in, plan);
  if (!text) return false;
  const auto b = text->find("<!-- video player code begin -->");
  const auto e = text->find("<!--video player code end-->");
  if (b == std::string::npos || e == std::string::npos || e < b) {
    plan.endThread = true;
    return false;
  }
  // As the site's old clients read it: e characters from b, and a marker
  // that is missing reads from near the start of the block.
  const std::string block = text->substr(b, e);
  const std::string_view rest =
      std::string_view(block).substr(std::min<std::size_t>(
          static_cast<std::size_t>(UncheckedEnd(block, "var vid=\"")), block.size()));
  const std::string vid = ValueFrom(rest, 0, "\";");
  const std::string pid = ValueAfterUnchecked(rest, "var pid =\"", "\";");
  plan.apiurl = "http://" + in.hosts.SohuPlayHost + "/vrs_flash.action?vid=" + vid + "&pid=" + pid +
                "&time=" + std::to_string(in.tick);
  return true;
}

std::string CctvService(const SiteHosts& hosts, const std::string& page, char separator) {
  return "http://" + hosts.CctvSpaceHost + "/playcfg/flv_info_new.jsp?videoId=" +
         page.substr(page.rfind(separator) + 1);
}

bool CctvAct(const ChainInput& in, ResolverPlan& plan) {
  plan.apiurl = CctvService(in.hosts, in.page, '=');
  return true;
}

bool CctvVideo(const ChainInput& in, ResolverPlan& plan) {
  plan.apiurl = CctvService(in.hosts, in.page, '/');
  return true;
}

bool QqPlayList(const ChainInput& in, ResolverPlan& plan) {
  const auto question = in.page.find('?');
  const std::string q = question == std::string::npos ? in.page : in.page.substr(question + 1);
  std::string vid = q;
  if (const auto v = q.find("v="); v != std::string::npos) {
    const std::string after = q.substr(v + 2);
    vid = after.substr(0, after.find('&'));
  }
  if (vid.empty()) {
    plan.endThread = true;
    return false;
  }
  plan.vid = vid;
  plan.apiurl = "http://" + in.hosts.QqPageHost + "/v1/vstatus/pubstat?vid=" + vid +
                "&f=nullran=0." + in.SignedTick();
  return true;
}

std::string Http(const std::string& host, const char* path) { return "http://" + host + path; }

// Tests 1 to 10: the first whose text the page address contains decides.
const std::array kSiteChain{
    ChainEntry{[](const SiteHosts& h) { return Http(h.Ku6VideoHost, "/show/"); }, ResolverKind::Ku6, Ku6Show},
    ChainEntry{[](const SiteHosts& h) { return Http(h.Ku6VideoHost, "/special/"); }, ResolverKind::Ku6, Ku6Special},
    ChainEntry{[](const SiteHosts& h) { return Http(h.YoukuPageHost, "/v_show/"); }, ResolverKind::Youku, YoukuShow},
    ChainEntry{[](const SiteHosts& h) { return Http(h.WatchSiteDomain, "/watch/"); }, ResolverKind::None, WatchPage},
    ChainEntry{[](const SiteHosts& h) { return Http(h.SinaBlogHost, "/b/"); }, ResolverKind::Sina, SinaBlog},
    ChainEntry{[](const SiteHosts& h) { return Http(h.TudouPageHost, "/programs/view/"); }, ResolverKind::Tudou, TudouProgram},
    ChainEntry{[](const SiteHosts& h) { return h.TudouHdHost + "/program/"; }, ResolverKind::Tudou, TudouHdProgram},
    ChainEntry{[](const SiteHosts& h) { return Http(h.SohuBlogHost, "/u/vw/"); }, ResolverKind::SohuBlog, SohuBlog},
    ChainEntry{[](const SiteHosts& h) { return Http(h.SohuTvHost, "/"); }, ResolverKind::SohuTv, SohuTv},
    ChainEntry{[](const SiteHosts& h) { return Http(h.CctvSpaceHost, "/act/video.jsp?videoId="); }, ResolverKind::CctvAct, CctvAct},
};

// Tests 11 and 12 run after the chain on every page still resolving; each
// replaces the result when it matches.
const std::array kAfterChain{
    ChainEntry{[](const SiteHosts& h) { return Http(h.CctvSpaceHost, "/video/"); }, ResolverKind::CctvVideo, CctvVideo},
    ChainEntry{[](const SiteHosts& h) { return Http(h.QqPageHost, "/v1/videopl"); }, ResolverKind::Qq, QqPlayList},
};

// Runs one entry when the page matches it; false when the thread must end.
bool Apply(const ChainEntry& entry, const ChainInput& in, ResolverPlan& plan) {
  plan.splitApiUrl = true;
  if (entry.step(in, plan)) plan.kind = entry.kind;
  return !plan.endThread;
}

bool Matches(const ChainEntry& entry, const ChainInput& in) {
  return Contains(in.page, entry.pattern(in.hosts));
}

}  // namespace

std::string SohuBlogInfoAddress(const SiteHosts& hosts, const std::string& id, std::int32_t block) {
  return "http://" + hosts.SohuBlogHost + "/videinfo.jhtml?m=view&id=" + id +
         "&outType=3&from=1&block=" + std::to_string(block) + "&time=0";
}

ResolverPlan ResolveSite(ResolverSession& thread, const std::string& page, std::uint32_t tick) {
  const ChainInput in{thread, page, thread.Hosts(), tick};
  ResolverPlan plan;
  for (const ChainEntry& entry : kSiteChain) {
    if (!Matches(entry, in)) continue;
    if (!Apply(entry, in, plan)) return plan;
    break;
  }
  for (const ChainEntry& entry : kAfterChain) {
    if (Matches(entry, in) && !Apply(entry, in, plan)) return plan;
  }
  return plan;
}

}  // namespace flickport
