// A host in C that binds every proxy and returns from main without
// destroydll: the process ends normally, with the host's own status.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "exports/tests/flickport_host.h"
#include "testing/child_program.h"

namespace flickport {
namespace {

using namespace std::chrono_literals;

TEST(HostExitTest, ReturningFromMainWithoutDestroydllEndsCleanly)
{
    const auto scratch = testing_support::UseScratchUserFiles("host-exit");
    for (int run = 0; run < 3; ++run) {
        SCOPED_TRACE(run);
        const auto ended =
            fakes::RunProgram({FLICKPORT_EXIT_HOST, testing_support::LibraryPath()}, scratch / "exit-host.log", 60s);
        EXPECT_EQ(ended.exitStatus, 0) << fakes::ReadWholeFile(scratch / "exit-host.log");
    }
}

} // namespace
} // namespace flickport
