/*
 * Looks up test programs on PATH. When REQUIRE_TEST_TOOLS asks for every tool, a missing one is
 * also recorded as a gtest failure, and nullopt is still returned.
 */
#include "testing/test_tools.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <sstream>

namespace flickport::fakes {

namespace {

bool EveryToolRequired()
{
    const char* required = std::getenv("REQUIRE_TEST_TOOLS");
    // Any non-empty value other than "0" counts as set.
    return required && *required && std::string(required) != "0";
}

} // namespace

std::optional<std::filesystem::path> FindTestTool(const std::string& name)
{
    const char* path = std::getenv("PATH");
    std::istringstream dirs(path ? path : "");
    for (std::string dir; std::getline(dirs, dir, ':');) {
        const auto candidate = std::filesystem::path(dir) / name;
        // Empty PATH entries are skipped rather than read as the current folder, and the first
        // executable match wins.
        if (!dir.empty() && ::access(candidate.c_str(), X_OK) == 0)
            return candidate;
    }
    if (EveryToolRequired())
        ADD_FAILURE() << "missing test tool: " << name << " (tools/install-deps.sh installs it)";
    return std::nullopt;
}

} // namespace flickport::fakes
