/*
 * Reads the "clipsURL" JSON array from a play-service reply and appends each entry, quotes
 * stripped, to the list. ParseSohuTv passes the body through RunParser to ParseSohuTvBody.
 */
#include "resolvers/sohu_tv_parser.h"

#include <algorithm>

#include "resolvers/parser_guard.h"
#include "resolvers/text_markers.h"

namespace flickport {

namespace {

bool ParseSohuTvBody(ResultList& list, const std::string& text, std::int32_t& count) {
  const auto clips = FindValueAfter(text, "\"clipsURL\":[", "],");
  if (!clips) return false;
  count = 0;
  std::string_view rest = *clips;
  while (true) {
    const auto cut = rest.find(',');
    std::string part = TrimText(rest.substr(0, cut));
    part.erase(std::remove(part.begin(), part.end(), '"'), part.end());
    // The first empty entry ends the walk: for the array text "a","","b" only a is kept.
    if (part.empty()) break;
    list.push_back(std::move(part));
    if (cut == std::string_view::npos) break;
    // Step past the comma. The last entry has no comma, and the npos check above has already ended
    // the loop.
    rest.remove_prefix(cut + 1);
  }
  return true;
}

}  // namespace

bool ParseSohuTv(ResolverSession&, ResultList& list, const std::string& body, std::int32_t& count) {
  return RunParser(body, [&](const std::string& text) { return ParseSohuTvBody(list, text, count); });
}

}  // namespace flickport
