#pragma once
// An HTTP head as text, for the relay and the resolvers alike: its lines,
// each followed by CR LF, and the empty line that ends it.

#include <string>
#include <vector>

namespace flickport {

// The lines of a head, each followed by CR LF.
std::string HeadText(const std::vector<std::string>& lines);
// A head as sent: its lines and the empty line that ends it.
std::string CompleteHead(const std::vector<std::string>& lines);

} // namespace flickport
