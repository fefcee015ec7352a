/*
 * Starts programs with posix_spawnp, passing the argument vector and this process's environment. A
 * detached thread then waits for each child, so none is left a zombie.
 */
#include "desktop/program_launcher.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace flickport {

bool StartProgram(const std::vector<std::string>& argv)
{
    if (argv.empty() || argv.front().empty())
        return false;
    // posix_spawnp takes non-const char pointers; the strings live past the call and are not
    // written.
    std::vector<char*> args;
    for (const auto& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // args[0] is both the program looked up on PATH and the child's argv[0].
    if (::posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ) != 0)
        return false;
    try {
        std::thread([pid] {
            int status = 0;
            ::waitpid(pid, &status, 0);
        }).detach();
    } catch (...) {
        // Without a reaper the child stays a zombie until the host ends; still started.
    }
    return true;
}

bool OpenFolder(const std::string& folder)
{
    return StartProgram({"xdg-open", folder});
}

} // namespace flickport
