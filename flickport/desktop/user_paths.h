#pragma once
// Where the library keeps per-user files: an override variable (tests) wins,
// else the XDG base folder, else its usual place under $HOME.

#include <filesystem>

namespace flickport {

// e.g. UserPath("FLICKPORT_REGISTRY_FILE", "XDG_CONFIG_HOME", ".config", "flickport/registry")
std::filesystem::path UserPath(const char* overrideVariable, const char* xdgVariable, const char* homeFolder,
                               const std::filesystem::path& leaf);

} // namespace flickport
