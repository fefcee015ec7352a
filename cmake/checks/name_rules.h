#pragma once
// Whether one name the map writes in backticks holds in the tree:
// - `path/file.cpp:name` and `path/file.cpp:Class::name`: that product source
//   defines it (a header may declare it), the method under that class;
// - `name`, `Class::name`: product or build code defines it, else a path is
//   named so;
// - a path, or a pattern with `*`: the tree has it;
// - any other text (a file the program or build makes, a protocol text): a
//   string literal of product code, a build file or script, or a shared
//   library the build makes holds it.
// Within a folder's row of the map, a name without a `/` must hold under
// that folder.
#include "code_tree.h"

#include <string>

namespace mapcheck {

// Empty when the name holds; else why not. `folder` ("casemoor/base/") limits
// where names without a slash may hold; empty for the whole tree.
std::string problemWithName(const CodeTree& tree, const std::string& name, const std::string& folder = {});

// Paths equal to `name` or ending in "/" + name, within `folder`.
std::vector<std::string> pathsNamed(const CodeTree& tree, std::string name, const std::string& folder = {});

// `A::B` is `B`, or `A::B` itself.
bool scopeMatches(const std::string& scope, const std::string& wanted);

} // namespace mapcheck
