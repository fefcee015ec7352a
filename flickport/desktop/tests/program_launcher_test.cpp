/*
 * Checks that StartProgram hands arguments straight to the program and reports a program that
 * cannot be started.
 */
#include "desktop/program_launcher.h"

#include <gtest/gtest.h>

#include <thread>

#include "testing/scratch_folder.h"

namespace flickport {
namespace {

TEST(ProgramLauncherTest, ArgumentsReachTheProgramUninterpreted)
{
    const auto folder = testing_support::ScratchFolder("launch");
    // Spaces, a semicolon and $(x) would split the name or run extra commands if they went through
    // a shell, and "injected" would then appear in the working folder.
    const auto target = folder / "a b;touch injected $(x)";
    ASSERT_TRUE(StartProgram({"touch", target.string()}));
    for (int i = 0; i < 500 && !std::filesystem::exists(target); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(std::filesystem::exists(target));
    EXPECT_FALSE(std::filesystem::exists("injected"));
}

TEST(ProgramLauncherTest, MissingProgramIsReported)
{
    EXPECT_FALSE(StartProgram({"flickport-no-such-program"}));
    EXPECT_FALSE(StartProgram({}));
}

} // namespace
} // namespace flickport
