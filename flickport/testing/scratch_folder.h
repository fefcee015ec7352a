#pragma once
// Scratch folders of tests, all under one folder of this test process that
// is removed when the process ends, so that test processes running at the
// same time never share a file.

#include <filesystem>
#include <string>

namespace flickport::fakes {

// A fresh, empty folder for the running test, named after name and the test.
std::filesystem::path ScratchFolder(const std::string& name);

} // namespace flickport::fakes

namespace flickport::testing_support {
using fakes::ScratchFolder;
} // namespace flickport::testing_support
