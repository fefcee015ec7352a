#pragma once
// Whole HTTP replies for fake origins.

#include <cstddef>
#include <string>

namespace flickport::fakes {

// A reply with Content-Type and Content-Length; connectionClose adds
// "Connection: close".
std::string SizedReply(const std::string& body, const std::string& type, const std::string& status = "200 OK",
                       bool connectionClose = false);
// A sized text/plain reply.
std::string PlainReply(const std::string& body, const std::string& status = "200 OK");
// A reply whose body ends when the connection does.
std::string UnsizedReply(const std::string& body);
// A chunked reply, the body cut into chunks of the given size.
std::string ChunkedReply(const std::string& body, std::size_t chunk = 7);
// A reply without connection lines (or ending its head in "Connection:
// close") as a client gets it from a proxy that closes after it.
std::string ClosingReply(const std::string& reply);

} // namespace flickport::fakes
