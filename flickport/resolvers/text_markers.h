// Text searches shared by the site parsers: markers, the value between two
// markers, splitting lists; with them the trimming and number conversions
// of the replies, which the HTTP reader shares from base.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text_numbers.h"

namespace flickport {

bool Contains(std::string_view text, std::string_view part);

// The text after the first `marker` up to the next `terminator` (excluded);
// nullopt when the marker is missing, empty when the terminator is missing.
std::optional<std::string> FindValueAfter(std::string_view text, std::string_view marker, std::string_view terminator);

// Like FindValueAfter, but nullopt also when the terminator is missing.
std::optional<std::string> FindDelimited(std::string_view text, std::string_view marker, std::string_view terminator);

// The position just after the first `marker`; a missing marker counts as
// standing just before the text (length(marker) - 1), as the sites' old
// clients read it.
std::ptrdiff_t UncheckedEnd(std::string_view text, std::string_view marker);

// Like FindValueAfter, but a missing marker is not detected: the value is then
// read as if the marker stood just before the text, as the sites' old clients
// did (so it starts length(marker) - 1 bytes into the text).
std::string ValueAfterUnchecked(std::string_view text, std::string_view marker, std::string_view terminator);

// The text from `start` up to the next `terminator`; empty when the
// terminator is missing or `start` lies outside the text.
std::string ValueFrom(std::string_view text, std::ptrdiff_t start, std::string_view terminator);

// Cuts at every `separator`, trims each part, and stops at the first empty
// part (later parts are ignored).
std::vector<std::string> SplitAt(std::string_view text, char separator);

} // namespace flickport
