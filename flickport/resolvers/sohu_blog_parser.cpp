/*
 * Parses replies of the video-information service in two modes chosen by count. With count 0 it
 * counts the comma-separated file ids; otherwise it appends one "flvUrl" value. ParseSohuBlog
 * passes the body through RunParser to ParseSohuBlogBody.
 */
#include "resolvers/sohu_blog_parser.h"

#include <algorithm>

#include "resolvers/parser_guard.h"
#include "resolvers/text_markers.h"

namespace flickport {

int CountFields(std::string_view text, char c) {
  const auto found = static_cast<int>(std::count(text.begin(), text.end(), c));
  // A trailing separator adds no field: "a,b" and "a,b," both give 2, "a" gives 1, and empty text
  // gives 1.
  return found + ((text.empty() || text.back() != c) ? 1 : 0);
}

namespace {

bool ParseSohuBlogBody(ResultList& list, const std::string& text, std::int32_t& count) {
  if (!Contains(text, "\"data\":")) return false;
  // Counting mode returns before looking for flvUrl, so the list is never touched here.
  if (count == 0) {
    const auto ids = FindValueAfter(text, "\"fileIds\":\"", "\",");
    if (!ids) return false;
    const std::string trimmed = TrimText(*ids);
    if (trimmed.empty()) return false;
    count = CountFields(trimmed, ',');
    return true;
  }
  const auto url = FindValueAfter(text, "\"flvUrl\":\"", "\",");
  if (!url) return false;
  // An empty flvUrl still counts as a parsed block but adds no address.
  if (!url->empty()) list.push_back(*url);
  return true;
}

}  // namespace

bool ParseSohuBlog(ResolverSession&, ResultList& list, const std::string& body,
                   std::int32_t& count) {
  return RunParser(body, [&](const std::string& text) { return ParseSohuBlogBody(list, text, count); });
}

}  // namespace flickport
