#pragma once
// The bytes of an XML part turned into UTF-8 before anything counts or
// parses them, so that the caps and the slice reader see one encoding. A
// byte-order mark names the encoding; without one, so does the start of a
// document in UTF-16, and otherwise the declaration (UTF-8 when it names
// none).
#include <cstddef>
#include <optional>
#include <string>

namespace casemoor::xlsx {

// The part as UTF-8, its byte-order mark dropped; nothing when that would
// pass `limit` bytes. Throws WorkbookError for an encoding other than UTF-8,
// UTF-16, US-ASCII and ISO-8859-1, and for UTF-16 that is not well-formed.
std::optional<std::string> xmlAsUtf8(std::string bytes, const std::string& name, std::size_t limit);

} // namespace casemoor::xlsx
