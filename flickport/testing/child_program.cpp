/*
 * RunProgram forks and execs the program, with its standard output on a pipe and standard error in
 * a truncated file. It reads the pipe until end of file or the time limit. If the output ended, it
 * then polls waitpid for the rest of the limit. A child still running after that is killed and
 * reaped, and the run gets no exit status. ChildEnvironment and Pointers build the execve arrays
 * before the fork. ReadWholeFile reads a file, such as the error file, back as text.
 */
#include "testing/child_program.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <fstream>
#include <iterator>
#include <string_view>
#include <thread>

namespace flickport::fakes {

using namespace std::chrono_literals;

namespace {

// Returns the text before the first "=", or the whole entry when there is none.
std::string_view NameOf(std::string_view entry)
{
    return entry.substr(0, entry.find('='));
}

// This process's environment with `changes` in place of entries of the same name.
std::vector<std::string> ChildEnvironment(const std::vector<std::string>& changes)
{
    std::vector<std::string> result;
    // An inherited entry is skipped when any change has the same name. All changes are then
    // appended, so "PATH=x" appears once, at the end.
    for (char** entry = environ; *entry; ++entry) {
        const std::string_view own(*entry);
        const bool replaced = std::any_of(changes.begin(), changes.end(),
                                          [&](const std::string& change) { return NameOf(change) == NameOf(own); });
        if (!replaced)
            result.emplace_back(own);
    }
    result.insert(result.end(), changes.begin(), changes.end());
    return result;
}

// The pointers point into the strings of texts, so texts must outlive the result and stay
// unchanged. The closing nullptr is the end mark execve needs.
std::vector<char*> Pointers(const std::vector<std::string>& texts)
{
    std::vector<char*> result;
    for (const auto& text : texts)
        result.push_back(const_cast<char*>(text.c_str()));
    result.push_back(nullptr);
    return result;
}

} // namespace

ProgramRun RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& errorFile,
                      std::chrono::milliseconds limit, const std::vector<std::string>& environment)
{
    ProgramRun run;
    if (argv.empty())
        return run;
    // Everything the child needs is made before the fork: in a process with
    // threads it may only make async-signal-safe calls.
    const std::vector<char*> args = Pointers(argv);
    const std::vector<std::string> childEnvironment = ChildEnvironment(environment);
    const std::vector<char*> envp = Pointers(childEnvironment);
    // O_CLOEXEC keeps these descriptors out of the executed program. Only the dup2 copies on 1 and
    // 2 stay open there, because dup2 clears the flag on the copy.
    const int err = ::open(errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    int out[2];
    if (err < 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        if (err >= 0)
            ::close(err);
        return run;
    }
    // If fork fails, pid is -1: both loops are skipped and the run comes back empty.
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(err, 2);
        ::execve(args[0], args.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err);

    bool ended = false;
    const auto until = std::chrono::steady_clock::now() + limit;
    // A poll timeout or interruption just loops back to check the time left. A read of 0 means
    // every writer closed the pipe.
    while (pid > 0 && !ended) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left <= 0ms)
            break;
        pollfd p{out[0], POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left.count())) <= 0)
            continue;
        char buffer[4096];
        const ssize_t n = ::read(out[0], buffer, sizeof buffer);
        if (n > 0)
            run.output.append(buffer, static_cast<std::size_t>(n));
        // EINTR keeps reading; any other read error ends the output as if at end of file.
        ended = n == 0 || (n < 0 && errno != EINTR);
    }
    ::close(out[0]);
    if (pid <= 0)
        return run;
    // Its output ended; the program itself gets the rest of the limit.
    int status = 0;
    pid_t waited = 0;
    // The child is waited for only when its output ended. If the limit ran out while reading,
    // waited stays 0 and the child is killed below.
    while (ended && (waited = ::waitpid(pid, &status, WNOHANG)) == 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(10ms);
    // This covers both the time running out and a failing waitpid.
    if (waited != pid) {
        ::kill(pid, SIGKILL);
        ::waitpid(pid, &status, 0);
        return run;
    }
    // Death by a signal leaves exitStatus empty. A failed execve shows up as 127.
    if (WIFEXITED(status))
        run.exitStatus = WEXITSTATUS(status);
    return run;
}

std::string ReadWholeFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

} // namespace flickport::fakes
