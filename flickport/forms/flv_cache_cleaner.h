#pragma once
// The settings window's clear-cache rule: every "*.flv" file directly in the
// folder is deleted (letter case of the extension ignored, as the original
// file system matched it); sub-folders are left alone.

#include <filesystem>

namespace flickport {

// The number of files deleted; 0 when the folder does not exist.
int DeleteFlvFiles(const std::filesystem::path& folder);

} // namespace flickport
