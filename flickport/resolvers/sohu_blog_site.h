// sohu video blog: the video-information service answers once with the list
// of file ids (counting mode, to learn how many blocks there are) and then
// once per block with that block's file address (collecting mode).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "resolvers/video_site.h"

namespace flickport {

struct SohuBlogHosts {
    std::string blog = "v.blog.sohu.com";
};

// Occurrences of `c`, plus one when the text does not end with it.
int CountFields(std::string_view text, char c);

// count 0 on entry: counting mode, sets count and never touches the list.
// Otherwise collecting mode: appends the block's address.
bool ParseSohuBlog(ResolverSession& thread, ResultList& list, const std::string& body, std::int32_t& count);

extern const VideoSite kSohuBlogSite;

} // namespace flickport
