// Which video site a page belongs to, and what its service address is: the
// site chain, a table of tests run in order on the page address (the first
// match decides), then two tests that replace the result on every page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "resolvers/resolver_session.h"

namespace flickport {

// The site code; it selects the parser. 3 and 6 are not produced.
enum class ResolverKind : std::int32_t {
  None = 0,
  Ku6 = 1,
  Youku = 2,
  Sina = 4,
  Tudou = 5,
  SohuBlog = 7,
  SohuTv = 8,
  CctvAct = 9,
  CctvVideo = 10,
  Qq = 11,
};

struct ResolverPlan {
  ResolverKind kind = ResolverKind::None;
  // The service address; SetApiUrl splits it unless splitApiUrl is false
  // (the sohu blog's service request asks for the page itself).
  std::string apiurl;
  bool splitApiUrl = true;
  // sohu blog: the video id and the block count found by counting mode.
  std::string id;
  std::int32_t blocks = 0;
  // qq: the vid handed to its parser.
  std::string vid;
  // The thread ends without a service request.
  bool endThread = false;
};

// The text after the last slash or backslash, all of it when there is neither.
std::string LastPathPart(std::string_view text);

// The sohu blog's video-information address of one block.
std::string SohuBlogInfoAddress(const SiteHosts& hosts, const std::string& id, std::int32_t block);

// Runs the chain for `page`; fetches the page or the sohu blog's information
// through `thread` where a site needs it. `tick` fills the sites' "%d".
ResolverPlan ResolveSite(ResolverSession& thread, const std::string& page, std::uint32_t tick);

}  // namespace flickport
