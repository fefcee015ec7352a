#pragma once
// Runs another program from a test: its output captured, its errors kept in
// a file, killed when it outlives its time.

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace flickport::fakes {

struct ProgramRun {
    // The exit status; nullopt when it could not start, was killed by a
    // signal or outlived the limit.
    std::optional<int> exitStatus;
    std::string output; // what it wrote to standard output
};

// argv[0] is the program's path; standard error goes to errorFile. The
// program inherits this process's environment with the "NAME=value" entries
// of `environment` put in place of, or beside, its own.
ProgramRun RunProgram(const std::vector<std::string>& argv, const std::filesystem::path& errorFile,
                      std::chrono::milliseconds limit, const std::vector<std::string>& environment = {});

// The whole content of a file; empty when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& path);

} // namespace flickport::fakes
