// Gzip-compressed replies: the sites may compress a body whatever their
// Content-Encoding header says, so bodies are recognised by their first bytes.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace flickport {

// At least 10 bytes, 1F 8B 08 and no reserved flag bits (32, 64, 128) in the
// fourth byte: a gzip member header with deflate.
bool IsGzip(std::string_view text);

// The unpacked first member; nullopt when the stream is broken, truncated or
// would unpack to more than kMaxReplyBody bytes.
std::optional<std::string> Gunzip(std::string_view text);

// The body unpacked when IsGzip holds, otherwise unchanged; nullopt when a
// gzip body does not unpack.
std::optional<std::string> UnpackBody(std::string body);

} // namespace flickport
