#pragma once
// The library's log sink: it accepts a line and writes it nowhere.

#include <string_view>

namespace flickport {

inline void WriteLog(std::string_view) {}

} // namespace flickport
