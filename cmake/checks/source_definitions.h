#pragma once
// What a C or C++ source defines at namespace or class level, found from its
// tokens by the shapes a declaration takes: `class Name {`, `using Name =`,
// `Type name(...) {`, `Class::name(...) {`, `Type name = ...;`. Calls and
// everything inside function bodies and initializers are left out, so a
// name that is only used or mentioned is not defined here.
#include "source_tokens.h"

#include <string>
#include <vector>

namespace mapcheck {

struct Definition {
    enum Kind { Type, Function, Variable, Macro };
    std::string name;
    // The qualifier written before the name (`A::B` of `A::B::f`), else the
    // classes it is declared in; empty at namespace level.
    std::string scope;
    Kind kind;
    // A function's body or a class's members are here, not only its name.
    bool complete;
};

std::vector<Definition> findDefinitions(const SourceTokens& source);

} // namespace mapcheck
