/*
 * Gives each running test an empty folder under one root per process in the temp directory. The
 * root object is built on the first call and removes the whole tree when static objects are
 * destroyed at process exit.
 */
#include "testing/scratch_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>

namespace flickport::fakes {
namespace {

// The folder of this test process's scratch folders.
class ScratchRoot {
public:
    // The process id in the root's name keeps test processes running at the same time apart.
    ScratchRoot() : path_(std::filesystem::temp_directory_path() / ("flickport-tests-" + std::to_string(::getpid()))) {}
    ~ScratchRoot()
    {
        std::error_code ec;
        // This overload reports a failed removal in ec instead of throwing during exit.
        std::filesystem::remove_all(path_, ec);
    }
    ScratchRoot(const ScratchRoot&) = delete;
    ScratchRoot& operator=(const ScratchRoot&) = delete;
    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace

std::filesystem::path ScratchFolder(const std::string& name)
{
    static const ScratchRoot root;
    // This call is valid only while a gtest test is running.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string leaf = name + "-" + info->test_suite_name() + "-" + info->name();
    // Parameterized test names contain '/', which would otherwise nest folders; "Suite/0" becomes
    // "Suite_0".
    std::replace(leaf.begin(), leaf.end(), '/', '_');
    const auto folder = root.Path() / leaf;
    // Clearing first keeps the folder empty even when a test of the same name used it earlier in
    // the process; these overloads throw on filesystem errors.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

} // namespace flickport::fakes
