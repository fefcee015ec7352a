#pragma once
// What C and C++ sources define at namespace or class level, as
// universal-ctags (Debian's universal-ctags) reads them: a function with its
// body, a class with its members, a variable, an alias, a macro; a function
// only declared is kept apart. Calls, locals and what comments and strings
// say define nothing.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace mapcheck {

struct Definition {
    enum Kind { Type, Function, Other };
    std::string name;
    // The classes and namespaces it stands in (`ns::Box` of `ns::Box::open`);
    // empty at global level.
    std::string scope;
    Kind kind;
    // A function's body is here, not only its declaration.
    bool complete;
};

// The definitions of each of `paths` (relative to `root`), keyed by path.
// Throws std::runtime_error when ctags cannot run.
std::map<std::string, std::vector<Definition>> findDefinitions(const std::filesystem::path& root,
                                                               const std::vector<std::string>& paths);

} // namespace mapcheck
