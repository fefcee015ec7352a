#pragma once
// CMake files and shell scripts read as the build reads them: `#` comments
// out, CMake commands split into their arguments, and the names a CMake file
// defines (functions, options, variables, targets, tests).
#include <string>
#include <string_view>
#include <vector>

namespace mapcheck {

struct BuildCommand {
    std::string name; // lower case
    std::vector<std::string> args;
};

std::string withoutHashComments(std::string_view text);
std::vector<BuildCommand> buildCommands(std::string_view text);

// function(x), macro(x), option(x), set(x), add_library(x), add_executable(x),
// add_custom_target(x), add_test(NAME x).
std::vector<std::string> buildDefinitions(const std::vector<BuildCommand>& commands);
// "libx.so" for each add_library(x SHARED|MODULE).
std::vector<std::string> sharedLibraries(const std::vector<BuildCommand>& commands);

} // namespace mapcheck
