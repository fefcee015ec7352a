// ku6: the player-data reply (or a special page) lists the video files; each
// file request answers with the file's real address.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "resolvers/resolver_session.h"

namespace flickport {

// Every "\u" + four hexadecimal digits becomes the byte of their low 8 bits;
// nullopt when the digits do not convert or the thread is told to stop.
std::optional<std::string> UnescapeKu6(std::string_view text, const ResolverSession& thread);

bool ParseKu6(ResolverSession& thread, ResultList& list, const std::string& body);

}  // namespace flickport
