#pragma once
// Outside programs some tests run (ffprobe, node, chromium). A test skips
// without its program; where a run must use them all (REQUIRE_TEST_TOOLS
// set, as ./test.sh does) the missing program is also a failure naming it,
// so that no skip hides an untested behaviour.

#include <filesystem>
#include <optional>
#include <string>

namespace flickport::fakes {

// The program `name` as found on PATH; nullopt when it is not there.
std::optional<std::filesystem::path> FindTestTool(const std::string& name);

} // namespace flickport::fakes
