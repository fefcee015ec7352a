#pragma once
// The settings window's clear-cache rule: every file directly in the folder
// whose name ends in ".flv" is deleted, a bare ".flv" included (letter case
// ignored, as the original file system matched it); sub-folders are left alone.

#include <filesystem>

namespace flickport {

// The number of files deleted; 0 when the folder does not exist.
int DeleteFlvFiles(const std::filesystem::path& folder);

} // namespace flickport
