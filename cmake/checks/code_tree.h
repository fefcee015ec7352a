#pragma once
// The checkout as the map test sees it: every path, and what the code
// defines. Product code is the C and C++ sources under casemoor/, flickport/
// and downloadmgr/, outside the folders that serve tests only (tests/,
// testing/, fuzz/, fake/). Build code is the CMake files and shell scripts
// outside those folders, bench/ and tools/. Nothing else defines a name.
#include "build_files.h"
#include "source_definitions.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace mapcheck {

struct CodeFile {
    enum Kind { ProductSource, BuildFile, Script };
    Kind kind;
    std::vector<Definition> definitions; // product sources
    std::vector<std::string> literals;   // product sources: string literals; others: the text without comments
    std::vector<std::string> buildNames; // build files: what they define
    std::vector<BuildCommand> commands;  // build files
    std::vector<std::string> libraries;  // build files: shared libraries they make
    std::set<std::string> words;         // every name, for the word patterns
};

struct CodeTree {
    std::set<std::string> paths;           // relative; folders end in '/'
    std::map<std::string, CodeFile> files; // product sources, build files and scripts
};

// Throws std::runtime_error when ctags cannot run (see source_definitions.h).
CodeTree readCodeTree(const std::filesystem::path& root);

// Whether a folder of the path (relative to where it is read from) serves
// tests only, or the path is one.
bool inTestOnlyFolder(const std::string& path);

bool isSourcePath(const std::string& path); // .h, .cpp or .c

// The product source at that path, or null.
const CodeFile* productSource(const CodeTree& tree, const std::string& path);

} // namespace mapcheck
